#pragma once
// Reading a whole file that comes from outside the program (a save, a scene, an input track).
// Only a regular file is read: a FIFO or a device in its place is refused at once instead of
// blocking in open() or reading without end, and nothing longer than the caller's cap is read
// into memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace glow {

enum class FileRead {
  Done,        // the bytes are there
  Missing,     // there is no file of that name
  Unreadable,  // it is there but cannot be read: no permission, an I/O error, not a regular file
  TooLarge,    // a regular file longer than the cap
};

// The whole file into `out`; anything but Done comes with `error` saying why, naming the path.
FileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error, size_t maxBytes);
FileRead ReadWholeFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes);

}  // namespace glow
