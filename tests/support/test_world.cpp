#include "test_world.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/runtime/log.h"

namespace glow::test {

TestWorld::TestWorld() { ClearErrorLines(); }

namespace {
struct TempDirs {
  std::vector<std::filesystem::path> made;
  ~TempDirs() {
    std::error_code ec;
    for (auto& p : made) std::filesystem::remove_all(p, ec);
  }
};
TempDirs& dirs() {
  static TempDirs d;
  return d;
}
}  // namespace

std::string TempDir(const std::string& label) {
  static int counter = 0;
  auto p = std::filesystem::temp_directory_path() /
           ("glowtrail-" + label + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  dirs().made.push_back(p);
  return p.string();
}

}  // namespace glow::test
