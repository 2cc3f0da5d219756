/*
 * Loads, replaces and sets aside the player's files. LoadPlayerFile sorts a read into a FileFound
 * outcome and moves a refused file away through KeepAside; a LeftAlone outcome has to come back to
 * SavePlayerFile as leftAlone, which then blocks the write. SavePlayerFile relies on
 * WriteFileAtomically, which writes a temporary file, syncs it, renames it and syncs the folder,
 * in that order. The cause of a failed write travels up in errno, so cleanup calls on the way save
 * and restore it.
 */
#include "game/core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/io/whole_file.h"
#include "engine/platform/platform.h"
#include "engine/runtime/report.h"

namespace {

// Reads errno, so it has to run before any cleanup call that could change it.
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
    // A return of 0 counts as failure, since retrying without progress could loop forever.
    if (n <= 0) return false;
    // write may take only part: after 4096 of 10000 bytes the span holds the remaining 5904.
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable: the new directory entry reaches the disk (in a browser,
// the page's storage).
void SyncFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent path, so the current folder is synced instead.
  Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
  glow::Platform::PersistAppData();
}

// The file a path names once every symbolic link on the way to it is followed, so that a
// linked save is replaced where it really lives; a loop or an endless chain is an error.
bool FollowLinks(const std::string& path, std::string& target, std::string& error) {
  namespace fs = std::filesystem;
  fs::path at = path;
  // The limit ends a loop such as a to b to a, which would otherwise never stop.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    // A path that does not exist is no link either, so a first save resolves to its own name.
    if (!fs::is_symlink(at, ec)) {
      target = at.string();
      return true;
    }
    fs::path next = fs::read_symlink(at, ec);
    if (ec) {
      error = "cannot follow the link " + at.string() + ": " + ec.message();
      errno = ec.value();
      return false;
    }
    // A relative link counts from the folder holding it: /a/save pointing to ../b/save becomes
    // /a/../b/save.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  error = path + " is a loop of symbolic links";
  errno = ELOOP;
  return false;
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

FileFound LoadPlayerFile(const std::string& path, const std::string& what,
                         const std::function<std::string(std::span<const uint8_t>)>& take) {
  std::vector<uint8_t> bytes;
  std::string error;
  switch (glow::ReadWholeFile(path, bytes, error, kMaxSaveFileBytes)) {
    case glow::FileRead::Missing: return FileFound::Missing;
    case glow::FileRead::Unreadable:
      // Nothing was read, so nothing says the file is broken: it may be the player's only copy.
      spdlog::error("{} {} cannot be read ({}); it is left as it is, and nothing is saved over it "
                    "until the game starts again", what, path, error);
      return FileFound::LeftAlone;
    // An oversized file is handled like a broken one: it is moved aside without take ever seeing
    // it.
    case glow::FileRead::TooLarge: break;
    case glow::FileRead::Done:
      error = take(bytes);
      if (error.empty()) return FileFound::Taken;
      break;
  }
  std::string keepError;
  std::string aside = KeepAside(path, "corrupt", false, keepError);
  if (aside.empty()) {
    spdlog::error("{} {} cannot be read ({}) and {}; it is left as it is, and nothing is saved "
                  "over it until the game starts again", what, path, error, keepError);
    // The file still sits at its path, so the owner must be kept from saving over it.
    return FileFound::LeftAlone;
  }
  spdlog::error("{} {} cannot be read ({}); it was kept as {}; starting from a new record", what,
                path, error, aside);
  return FileFound::KeptAside;
}

bool SavePlayerFile(const std::string& path, const std::string& what, bool leftAlone,
                    const glow::nrbf::Result<std::vector<uint8_t>>& bytes) {
  std::string error;
  int cause = 0;
  if (leftAlone) {
    error = "the file there could not be read when the game started, and is not written over";
  } else if (!bytes) {
    error = bytes.error().message;
  } else if (WriteFileAtomically(path, bytes.value(), error)) {
    glow::ReportNote("save", path);
    return true;
  } else {
    // Taken at once, because the logging and reporting below may change errno before it is put
    // back.
    cause = errno;
  }
  spdlog::error("{} could not be saved to {}: {}", what, path, error);
  glow::ReportNote("saveFailed", path);
  errno = cause;
  return false;
}

bool WriteFileAtomically(const std::string& link, std::span<const uint8_t> bytes,
                         std::string& error) {
  std::string path;
  if (!FollowLinks(link, path, error)) return false;
  std::error_code ec;
  std::string folder = std::filesystem::path(path).parent_path().string();
  // ec is not examined: if the folder could not be made, the open below fails and gives the
  // reason.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  // Placed in the target's own folder, because rename cannot move a file across filesystems.
  const std::string temporary = path + ".tmp";
  // Undoes the temporary file without losing the errno of what went wrong.
  auto fail = [&](const char* what, const std::string& name) {
    error = Reason(what, name);
    int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    return false;
  };
  {
    Fd out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
      error = Reason("cannot create", temporary);
      return false;
    }
    // The sync comes before the rename; otherwise a power loss could leave the final name on data
    // that never reached the disk.
    if (!WriteAll(out.fd, bytes) || ::fsync(out.fd) != 0) return fail("cannot write", temporary);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace", path);
  SyncFolder(path);
  return true;
}

std::string KeepAside(const std::string& link, const std::string& label, bool copy,
                      std::string& error) {
  namespace fs = std::filesystem;
  std::string path;
  if (!FollowLinks(link, path, error)) return {};
  const std::string base = path + "." + label + "-" + Stamp();
  std::string target = base;
  std::error_code ec;
  // Files kept within the same second share a stamp, so the second gets "-2" and the third "-3".
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  if (copy) {
    // With no options set, an existing target is an error and is not overwritten.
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
