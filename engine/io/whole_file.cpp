/*
 * Reads a regular file into a byte vector or a string through one shared template. Type and size
 * are taken from the open descriptor, not the path, so the checks apply to the very file that is
 * read. The buffer is sized once from that length, then filled until it is full or the file ends.
 */
#include "engine/io/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glow {
namespace {

std::string Because(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

template <class Buffer>
FileRead ReadInto(const std::string& path, Buffer& out, std::string& error, size_t maxBytes) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = Because("cannot open", path);
    return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
  }
  struct Closer {
    int fd;
    ~Closer() {
      // close() may change errno, so the value left by an earlier failed call is put back.
      int saved = errno;
      ::close(fd);
      errno = saved;
    }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = Because("cannot read", path);
    return FileRead::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + " is not a regular file";
    return FileRead::Unreadable;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    error = path + " is " + std::to_string(info.st_size) + " bytes long, more than the " +
            std::to_string(maxBytes) + " such a file may have";
    return FileRead::TooLarge;
  }
  // Bytes appended after fstat() are not read, so a growing file cannot push the buffer past
  // maxBytes.
  out.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Because("cannot read", path);
      return FileRead::Unreadable;
    }
    if (n == 0) break;  // shorter than it was a moment ago
    done += static_cast<size_t>(n);
  }
  // If 100 bytes were expected and the file ended after 60, the 40 unfilled ones are cut off.
  out.resize(done);
  return FileRead::Done;
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error, size_t maxBytes) {
  return ReadInto(path, out, error, maxBytes);
}

FileRead ReadWholeFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
  return ReadInto(path, out, error, maxBytes);
}

}  // namespace glow
