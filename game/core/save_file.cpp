#include "game/core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Keeps close() from clobbering errno of the failure being reported.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) {
      int saved = errno;
      ::close(fd);
      errno = saved;
    }
  }
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable: the new directory entry reaches the disk.
void SyncFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t maxBytes) {
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    error = Reason("cannot open", path);
    return false;
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) {
    error = Reason("cannot read", path);
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    error = path + " is " + std::to_string(info.st_size) + " bytes long, more than any save";
    return false;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(in.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason("cannot read", path);
      return false;
    }
    if (n == 0) break;  // shorter than it was a moment ago
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
  const std::string temporary = path + ".tmp";
  {
    Fd out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
      error = Reason("cannot create", temporary);
      return false;
    }
    if (!WriteAll(out.fd, bytes) || ::fsync(out.fd) != 0) {
      error = Reason("cannot write", temporary);
      ::unlink(temporary.c_str());
      return false;
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace", path);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

std::string KeepAside(const std::string& path, const std::string& label, bool copy,
                      std::string& error) {
  namespace fs = std::filesystem;
  const std::string base = path + "." + label + "-" + Stamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  if (copy) {
    fs::copy_file(path, target, fs::copy_options::none, ec);
  } else {
    fs::rename(path, target, ec);
  }
  if (ec) {
    error = "cannot keep " + path + " as " + target + ": " + ec.message();
    return {};
  }
  SyncFolder(target);
  return target;
}
