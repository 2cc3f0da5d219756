// glowtrail-save: looks into and mends save files.
//
//   glowtrail-save show FILE                          a save (or any such file) as JSON
//   glowtrail-save write FILE < save.json             a save (or social data) from JSON, as
//                                                     show prints it; never one the game
//                                                     would refuse to read
//   glowtrail-save decrypt IN OUT --key HEX --iv HEX  an encrypted save in the plain form
//
// Exit status 0 on success, 1 when a file cannot be read or written.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>

#include "engine/io/nrbf_reader.h"
#include "engine/io/whole_file.h"
#include "game/core/save_file.h"
#include "game/core/save_format.h"
#include "game/services/social_data.h"
#include "tools/glowtrail-save/graph_json.h"
#include "tools/glowtrail-save/play_data_json.h"
#include "tools/glowtrail-save/test_game_data.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "glowtrail-save: " << message << "\n";
  return 1;
}

std::optional<TestGameData::Block> ParseBlock(const std::string& hex) {
  if (hex.size() != 16) return std::nullopt;
  TestGameData::Block block{};
  for (size_t i = 0; i < block.size(); ++i) {
    unsigned value = 0;
    if (std::sscanf(hex.c_str() + 2 * i, "%2x", &value) != 1 ||
        !std::isxdigit(static_cast<unsigned char>(hex[2 * i])) ||
        !std::isxdigit(static_cast<unsigned char>(hex[2 * i + 1]))) {
      return std::nullopt;
    }
    block[i] = static_cast<uint8_t>(value);
  }
  return block;
}

int Show(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (glow::ReadWholeFile(path, bytes, error, kMaxSaveFileBytes) != glow::FileRead::Done) return Fail(error);
  glow::nrbf::Result<glow::nrbf::Graph> graph = glow::nrbf::Read(bytes);
  if (!graph) return Fail(path + " is not a save: " + graph.error().message);
  nlohmann::ordered_json json;
  if (!GraphToJson(graph.value(), json, error)) return Fail(path + ": " + error);
  std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  return 0;
}

// A file's bytes from JSON, as the runtime writes that record; the game's own reading of
// its files must take them back, or the game would move the file aside at its next start:
// `refused` then says why.
template <class Record, class FromJson, class Encode, class Decode>
glow::nrbf::Result<std::vector<uint8_t>> FileFromJson(const nlohmann::ordered_json& json, const char* kind,
                                                      FromJson fromJson, Encode encode, Decode decode,
                                                      std::string& refused) {
  Record record;
  std::string error;
  if (!fromJson(json, record, error)) return glow::nrbf::Error{std::string("not ") + kind + ": " + error};
  glow::nrbf::Result<std::vector<uint8_t>> bytes = encode(record);
  if (!bytes) return glow::nrbf::Error{"cannot write the file: " + bytes.error().message};
  if (bytes.value().size() > kMaxSaveFileBytes) {
    refused = std::to_string(bytes.value().size()) + " bytes, more than the game reads";
  } else if (auto back = decode(bytes.value()); !back) {
    refused = back.error().message;
  }
  return bytes;
}

int Write(const std::string& path) {
  std::string text(std::istreambuf_iterator<char>(std::cin), {});
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) return Fail("the standard input is not JSON");
  std::string refused;
  glow::nrbf::Result<std::vector<uint8_t>> bytes =
      LooksLikeSocialData(json)
          ? FileFromJson<SocialDataEntity>(json, "social data", SocialDataFromJson, SocialData::Write,
                                           SocialData::Read, refused)
          : FileFromJson<PlayData>(json, "a save", PlayDataFromJson, WritePlayData, ReadPlayData, refused);
  if (!bytes) return Fail(bytes.error().message);
  if (!refused.empty()) {
    return Fail("the game would refuse this file (" + refused + "); nothing was written to " + path);
  }
  std::string error;
  if (!WriteFileAtomically(path, bytes.value(), error)) return Fail(error);
  return 0;
}

int Decrypt(const std::string& in, const std::string& out, const TestGameData::Block& key,
            const TestGameData::Block& iv) {
  TestGameData converter(key, iv);
  std::string problem = converter.Main(in);
  if (problem.empty()) {
    if (!converter.repair.empty()) std::cerr << "glowtrail-save: " << in << " was " << converter.repair << "\n";
    std::string error;
    return converter.Save(out, error) ? 0 : Fail(error);
  }
  // A new, empty record stands in for what could not be read, but never over a file that
  // is already there: that may be the player's only copy.
  std::error_code ec;
  if (std::filesystem::exists(out, ec)) {
    return Fail(in + ": " + problem + "; " + out + " already exists and was left as it was");
  }
  std::string error;
  if (!converter.Save(out, error)) return Fail(in + ": " + problem + "; " + error);
  return Fail(in + ": " + problem + "; wrote a new, empty record to " + out + " instead");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Looks into and mends Glowtrail save files."};
  app.require_subcommand(1);

  std::string file;
  auto* show = app.add_subcommand("show", "Print a save (or social data) file as JSON");
  show->add_option("FILE", file, "the file")->required();
  auto* write = app.add_subcommand("write", "Write a save (or social data) from JSON on the standard input");
  write->add_option("FILE", file, "the save to write")->required();

  std::string in, out, keyHex, ivHex;
  auto* decrypt = app.add_subcommand("decrypt", "Turn an encrypted save into the plain form");
  decrypt->add_option("IN", in, "the encrypted save")->required();
  decrypt->add_option("OUT", out, "where the plain save goes")->required();
  decrypt->add_option("--key", keyHex, "the DES key, 16 hex digits")->required();
  decrypt->add_option("--iv", ivHex, "the DES initialisation vector, 16 hex digits")->required();

  CLI11_PARSE(app, argc, argv);
  if (*show) return Show(file);
  if (*write) return Write(file);
  std::optional<TestGameData::Block> key = ParseBlock(keyHex);
  std::optional<TestGameData::Block> iv = ParseBlock(ivHex);
  if (!key || !iv) return Fail("--key and --iv take 8 bytes each, as 16 hex digits");
  return Decrypt(in, out, *key, *iv);
}
