#pragma once
// Loads the running scene again from its file when the file changes, or when asked (F5 in a
// window), so a level can be edited while it is looked at. The main camera stays where it
// was and as wide as it was. A file that does not load leaves the running scene alone; its
// errors (file, object, field; line and column for broken JSON) go to the log.
#include <filesystem>
#include <string>

namespace glow {

class Engine;

class SceneReloader {
 public:
  // `openedAs`: the scene named on the command line (a name or a path), so that a scene
  // opened from a path is watched at that path.
  SceneReloader(Engine& engine, std::string openedAs);

  // After each frame: reloads when F5 was pressed in it or the file has changed since it was
  // loaded (looked at a few times a second). Answers whether the scene was replaced.
  bool AfterFrame();
  // Reloads now; false (the running scene stays) when the file does not load.
  bool Reload();

  // The file of the running scene.
  std::string ScenePathNow() const;

 private:
  void Watch();

  Engine& engine_;
  std::string openedAs_;
  std::string watched_;
  std::filesystem::file_time_type stamp_{};
  double nextLook_ = 0;
};

}  // namespace glow
