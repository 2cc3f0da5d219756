#pragma once
// The save file's bytes: one PlayData graph in the runtime's binary object-graph format, the
// record classes under their own names and our library's, the maps in the runtime's
// dictionary form. Only the saved record types can come out of a file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/nrbf_binder.h"
#include "game/core/play_data.h"

// Reads and writes the saved record types (and nothing else).
const glow::nrbf::Binder& SaveBinder();

glow::nrbf::Result<std::vector<uint8_t>> WritePlayData(const PlayData& data);
// As the game wrote it: every entry of every map must be sound.
glow::nrbf::Result<PlayData> ReadPlayData(std::span<const uint8_t> bytes);
// As an older runtime may have left it: map entries that cannot be rebuilt are dropped.
glow::nrbf::Result<PlayData> ReadOlderPlayData(std::span<const uint8_t> bytes);

// The best reading of a save file's bytes: the game's own; else the same with the file's end
// forgiven (bytes after the end, which the older runtime ignored, or only the end record
// missing), which loses nothing; else the older files' reading, which may drop map entries.
struct SaveReading {
  std::optional<PlayData> data;  // none when no reading makes a PlayData of the bytes
  bool repaired = false;         // the game's own reading refused the bytes as they are
  std::string repair;            // what the reading that took them had to forgive
  std::string error;             // what the game's own reading found wrong
};
SaveReading ReadSave(std::span<const uint8_t> bytes);
