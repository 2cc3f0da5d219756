#pragma once
// Runs the game: in a window until the player quits, or headless for a fixed number of
// frames with a fixed step, so that every run with the same input is the same.
#include <cstdint>
#include <string>

namespace glow {

struct RunOptions {
  std::string title = "Glowtrail";
  std::string scene;         // name under assets/scenes, or a path
  bool headless = false;
  std::string inputFile;     // scripted input track
  int64_t frames = 0;        // how many frames (0: use seconds); a window then closes too
  double seconds = 0;        // how long in game time (headless: 10 s when neither is given)
  uint64_t seed = 1;
  std::string screenshot;    // PNG written after the last frame (a window without a length: after 2 s)
  std::string report;        // JSON report of the run
  std::string dataDir;       // app data folder override
  bool fullscreen = false;
  int width = 1280, height = 720;
  bool mute = false;
  bool debugPhysics = false;
  std::string overview;      // headless: the whole level drawn to this PNG (level_overview.h)
  std::string record;        // the run's input written to this file as a scripted track
};

// Answers the process exit code. Problems are printed as one clear line each.
int RunGame(const RunOptions& options);

}  // namespace glow
