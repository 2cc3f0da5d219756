/*
 * Decrypts a save file held in memory, parses the plain bytes into a play record, and can write
 * that record back out unencrypted. Main runs read, decrypt and parse in turn, and the first step
 * to fail supplies the returned message. Save works from whatever playData holds, so call it only
 * after Main has returned an empty string; after a failure it would be given an empty record.
 */
#include "tools/glowtrail-save/test_game_data.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <vector>

#include "engine/io/whole_file.h"
#include "game/core/save_file.h"
#include "game/core/save_format.h"

namespace {

std::string OpenSslError(const char* what) {
  unsigned long code = ERR_get_error();
  char text[256] = "no further detail";
  // ERR_get_error takes the oldest queued error; clearing the rest keeps them out of a later
  // message.
  if (code != 0) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return std::string(what) + " (" + text + ")";
}

// DES lives in OpenSSL 3's legacy provider; the default one is named too, since loading any
// provider by hand stops the default from loading by itself.
struct Providers {
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
  ~Providers() {
    if (legacy) OSSL_PROVIDER_unload(legacy);
    if (standard) OSSL_PROVIDER_unload(standard);
  }
};

struct CipherFree { void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); } };
struct ContextFree { void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); } };

// The plain bytes, or false and `error`.
bool Decrypt(const std::vector<uint8_t>& in, const TestGameData::Block& key,
             const TestGameData::Block& iv, std::vector<uint8_t>& out, std::string& error) {
  // Declared first so that it is destroyed last: the cipher and context are freed before their
  // providers are unloaded.
  Providers providers;
  std::unique_ptr<EVP_CIPHER, CipherFree> des(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr));
  std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
  if (!des || !context) {
    error = OpenSslError("DES is not available in this OpenSSL");
    return false;
  }
  // One spare block, as OpenSSL asks of a decrypt buffer. With padding on, the update holds back
  // the final block: 24 bytes in with 3 of padding gives written = 16 and last = 5, so 21 remain.
  out.resize(in.size() + 8);
  int written = 0;
  int last = 0;
  if (EVP_DecryptInit_ex2(context.get(), des.get(), key.data(), iv.data(), nullptr) != 1 ||
      EVP_DecryptUpdate(context.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1) {
    error = OpenSslError("cannot decrypt");
    return false;
  }
  // The padding is checked here: a wrong key or IV almost always fails it.
  if (EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
    error = OpenSslError("cannot decrypt: wrong key or IV, or not an encrypted save");
    return false;
  }
  out.resize(static_cast<size_t>(written + last));
  return true;
}

}  // namespace

std::string TestGameData::Main(const std::string& path) {
  // Reset before any step can fail, so an earlier load never shows through.
  playData = PlayData{};
  repair.clear();
  std::vector<uint8_t> encrypted;
  std::vector<uint8_t> plain;
  std::string error;
  if (glow::ReadWholeFile(path, encrypted, error, kMaxSaveFileBytes) != glow::FileRead::Done ||
      !Decrypt(encrypted, key, iv, plain, error)) {
    return error;
  }
  SaveReading reading = ReadSave(plain);
  if (!reading.data) return "decrypted, but not a save: " + reading.error;
  playData = std::move(*reading.data);
  repair = reading.repair;
  return {};
}

bool TestGameData::Save(const std::string& path, std::string& error) const {
  // Encoding finishes before the path is touched, so a failure here leaves an existing file as it
  // was.
  glow::nrbf::Result<std::vector<uint8_t>> bytes = WritePlayData(playData);
  if (!bytes) {
    error = bytes.error().message;
    return false;
  }
  return WriteFileAtomically(path, bytes.value(), error);
}
