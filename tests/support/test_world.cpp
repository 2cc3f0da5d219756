/*
 * Gives unit tests a common footing: project settings, an empty error log, throwaway folders and a
 * readable answer to which scene was asked for. Settings load once, as the program's statics are
 * initialized. AssetsWithScenes builds on TempDir, which notes each folder in one static list
 * whose destructor deletes them at exit.
 */
#include "test_paths.h"
#include "test_world.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/project.h"
#include "engine/runtime/report.h"

namespace glow::test {

std::string SceneAskedFor() {
  const auto& loads = Report().sceneLoads;
  if (loads.empty()) return "";
  // Loads of one frame count as one change: with loads on frames 10, 42 and 42 this stops at the
  // second, the first of frame 42.
  auto first = loads.end() - 1;
  while (first != loads.begin() && (first - 1)->frame == loads.back().frame) --first;
  return first->name;
}

namespace {
// Tests see the game's real tags, layers and physics step.
const bool kProjectLoaded = [] {
  auto err = Project().Load(std::string(GLOW_SOURCE_DIR) + "/assets/project.json");
  if (err) fprintf(stderr, "test support: %s\n", err->c_str());
  return !err;
}();

struct TempDirs {
  std::vector<std::filesystem::path> made;
  ~TempDirs() {
    // GLOW_KEEP_TEMP keeps the saves and reports of a run to look into after a failure.
    if (std::getenv("GLOW_KEEP_TEMP")) return;
    std::error_code ec;
    for (auto& p : made) std::filesystem::remove_all(p, ec);
  }
};
TempDirs& dirs() {
  static TempDirs d;
  return d;
}
}  // namespace

TestWorld::TestWorld() {
  (void)kProjectLoaded;
  ClearErrorLines();
}

std::string AssetsWithScenes(const std::map<std::string, std::string>& scenes) {
  namespace fs = std::filesystem;
  const std::string root = TempDir("assets");
  // Links, not copies: remove_all deletes a link without following it, so the cleanup leaves the
  // real assets alone.
  for (const auto& entry : fs::directory_iterator(std::string(GLOW_SOURCE_DIR) + "/assets"))
    if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), root + "/" + entry.path().filename().string());
  fs::create_directories(root + "/scenes");
  for (const auto& [name, text] : scenes) std::ofstream(root + "/scenes/" + name + ".json") << text;
  return root;
}

std::string TempDir(const std::string& label) {
  static int counter = 0;
  // The process id keeps test programs running side by side apart, the counter the folders within
  // one.
  auto p = std::filesystem::temp_directory_path() /
           ("glowtrail-" + label + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  dirs().made.push_back(p);
  return p.string();
}

}  // namespace glow::test
