// glowtrail-save: looks into and mends save files.
//
//   glowtrail-save show FILE                          a save (or any such file) as JSON
//   glowtrail-save write FILE < save.json             a save from JSON, as show prints it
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
#include "game/core/save_file.h"
#include "game/core/save_format.h"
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
  if (!ReadWholeFile(path, bytes, error)) return Fail(error);
  glow::nrbf::Result<glow::nrbf::Graph> graph = glow::nrbf::Read(bytes);
  if (!graph) return Fail(path + " is not a save: " + graph.error().message);
  nlohmann::ordered_json json;
  if (!GraphToJson(graph.value(), json, error)) return Fail(path + ": " + error);
  std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  return 0;
}

int Write(const std::string& path) {
  std::string text(std::istreambuf_iterator<char>(std::cin), {});
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) return Fail("the standard input is not JSON");
  PlayData data;
  std::string error;
  if (!PlayDataFromJson(json, data, error)) return Fail("not a save: " + error);
  glow::nrbf::Result<std::vector<uint8_t>> bytes = WritePlayData(data);
  if (!bytes) return Fail("cannot write the save: " + bytes.error().message);
  if (!WriteFileAtomically(path, bytes.value(), error)) return Fail(error);
  return 0;
}

int Decrypt(const std::string& in, const std::string& out, const TestGameData::Block& key,
            const TestGameData::Block& iv) {
  TestGameData converter(key, iv);
  std::string problem = converter.Main(in);
  if (problem.empty()) {
    if (converter.repaired) {
      std::cerr << "glowtrail-save: " << in << " was read as an older save; map entries that "
                << "could not be rebuilt are left out\n";
    }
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
  auto* write = app.add_subcommand("write", "Write a save from JSON on the standard input");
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
