#pragma once
// Files of the player's that must survive anything: written whole beside the old one and
// renamed over it, so a crash or power loss leaves either the old or the new file, never a
// torn one; kept aside under a new name, never deleted, when they are read and found broken;
// and left exactly as they are when they cannot be read at all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/nrbf_result.h"

// Larger files are not ours: reading stops there instead of allocating for them.
inline constexpr size_t kMaxSaveFileBytes = size_t{16} << 20;

// How one of the player's files was found when it was loaded.
enum class FileFound {
  Missing,    // none there: its owner starts from a new record
  Taken,      // read, and its owner took what it holds
  KeptAside,  // read and found broken: moved aside under a new name, a new record begins
  LeftAlone,  // there but unreadable (no permission, a FIFO or folder in its place): left as
              // it is, and its owner must not write over it in this run
};

// Reads the file at `path` and hands its bytes to `take`, which answers why it cannot use
// them, or nothing when it took them. Every outcome but Missing and Taken writes one error
// line, which names the file as `what` ("The save file") and says where a kept file went.
FileFound LoadPlayerFile(const std::string& path, const std::string& what,
                         const std::function<std::string(std::span<const uint8_t>)>& take);

// Writes one of the player's files from `bytes` (see WriteFileAtomically), unless it was left
// alone at load. False and one error line naming `what` ("the progress") when it cannot; errno
// then holds the cause, or 0 when nothing was tried.
bool SavePlayerFile(const std::string& path, const std::string& what, bool leftAlone,
                    const glow::nrbf::Result<std::vector<uint8_t>>& bytes);

// Writes `path` + ".tmp", flushes it to the disk and renames it over `path`, making the folder
// first if need be. A symbolic link is written through: its target gets the new file and the
// link stays, so the two never part. On failure the old file is left as it was, `error` says
// why and errno holds the cause (ENOSPC for a full disk).
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);
// Moves (or, with `copy`, copies) the file to "<path>.<label>-<date>-<time>", with a number
// added if that name is taken; answers the new name, or empty (and `error`) on failure. A
// symbolic link's target is what is kept.
std::string KeepAside(const std::string& path, const std::string& label, bool copy,
                      std::string& error);
