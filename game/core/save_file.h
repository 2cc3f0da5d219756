#pragma once
// Files of the player's that must survive anything: written whole beside the old one and
// renamed over it, so a crash or power loss leaves either the old or the new file, never a
// torn one; and kept aside under a new name, never deleted, when they cannot be read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Larger files are not ours: reading stops there instead of allocating for them.
inline constexpr size_t kMaxSaveFileBytes = size_t{16} << 20;

// The whole file, or false with `error` saying why.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t maxBytes = kMaxSaveFileBytes);
// Writes `path` + ".tmp", flushes it to the disk and renames it over `path`. On failure the old
// file is left as it was and `error` says why.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);
// Moves (or, with `copy`, copies) the file to "<path>.<label>-<date>-<time>", with a number
// added if that name is taken; answers the new name, or empty (and `error`) on failure.
std::string KeepAside(const std::string& path, const std::string& label, bool copy,
                      std::string& error);
