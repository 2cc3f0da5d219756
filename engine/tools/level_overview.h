#pragma once
// The whole level in one picture, for whoever builds levels: the scene drawn from above at a
// fixed scale, each object the game gives a legend entry marked and named (hazards, switches,
// stations, followers, the start pad, the goal), a line from each switch to every object it
// drives and, when a track is played, the route the traced objects (the creature) took.
//
// The picture is kPixelsPerUnit pixels per world unit over the area of the level's physics
// volumes and marked objects, with a margin, and at most kMaxSide pixels on its longer side
// (larger levels are drawn smaller). The report gets a note for the picture ("overview": its
// size), each label ("overview label": "kind: name"), each wire ("overview wire": "A -> B")
// and each route ("overview route": "name: N points").
#include <cstdint>
#include <string>

namespace glow {

class Engine;
class ScriptedInput;

struct OverviewOptions {
  std::string picture;             // the PNG to write
  ScriptedInput* track = nullptr;  // played while the route is traced (may be null)
  int64_t maxFrames = 0;           // 0: until the track has ended, and a little longer
};

constexpr float kPixelsPerUnit = 40;
constexpr int kMaxSide = 4096;

// Runs the loaded scene headless; answers the process exit code (errors printed).
int WriteOverview(Engine& engine, const OverviewOptions& options);

// An overview plays the level as a player would, saves and all: unless it is given a data
// folder it uses one of its own, removed afterwards, so the player's progress is left alone.
class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace glow
