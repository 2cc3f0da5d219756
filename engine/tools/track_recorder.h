#pragma once
// Records what the player does as a scripted track (engine/input/scripted_input.h) that
// --input plays back. It sits between the frame loop and the real source of input (the
// window, or another track) and writes down, per frame, what changed: presses, moves while
// held, releases and keys. A press that lands on a UI element or on an object the game says
// takes presses names that object, with its offset in pixels, so the track still hits it when
// the layout moves. Times are counted from the load of the scene the event happened in.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/ui/scene_locator.h"

namespace glow {

class TrackRecorder : public InputSource {
 public:
  TrackRecorder(std::unique_ptr<InputSource> source, std::string path, const double* clock);

  void Poll(Input& input) override;
  bool finished() const override { return source_ && source_->finished(); }

  // `clockStart`: when the scene's clock began (the engine's sceneClockStart); default now.
  void SceneLoaded(const std::string& name, std::optional<double> clockStart = std::nullopt);
  // Forgets what was recorded: the track begins again in the running scene.
  void Restart();
  // Writes the track (through a temporary file, so a crash leaves the old one whole);
  // false, with an error line, when it cannot. It is also written every few seconds of
  // play and at each scene change, so a game that is killed loses little.
  bool Save();

  const std::vector<ScriptedEvent>& events() const { return events_; }

 private:
  void Add(ScriptedEvent e);
  void AddPress(Vec2 at);
  void AddKeys(const Input& input);

  std::unique_ptr<InputSource> source_;
  std::string path_;
  const double* clock_;
  std::string scene_;
  double sceneStart_ = 0;
  SceneLocator locator_;
  std::vector<ScriptedEvent> events_;
  size_t saved_ = 0;        // events written so far
  double lastSave_ = 0;
  Vec2 pointer_;  // where the track has put the pointer so far
  bool held_ = false;
  std::unordered_set<SDL_Keycode> keysHeld_;
};

}  // namespace glow
