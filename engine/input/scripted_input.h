#pragma once
// Replays a timed track of pointer and key events from a JSON file, so that a scene can be
// played headless and exactly the same way every time.
//
// {"events": [
//   {"t": 0.5, "pointer": "tap", "object": "StartPad"},   tap: down this frame, up the next
//   {"t": 0.7, "pointer": "down", "object": "Player", "offset": [6, -2]},  pixels from it
//   {"t": 1.0, "pointer": "down", "at": [640, 360]},      screen pixels, bottom-left origin
//   {"t": 1.2, "pointer": "move", "world": [3, 1.5]},     a world point through the camera
//   {"t": 1.2, "pointer": "drag", "world": [8, 2], "duration": 1.5},  moves there over time
//   {"t": 3.0, "pointer": "up"},
//   {"t": 4.0, "key": "Escape"},                          press and release
//   {"t": 4.0, "key": "Left", "down": true},              hold (and "down": false to release)
//   {"scene": "Overworld-1", "t": 0.5, "pointer": "tap", "object": "Level-1-1"}
// ],
//  "screen": [1280, 720]}                                   optional: see below
// Events play in order. "t" is seconds since the run began, or since the named "scene"
// was loaded when the event names one (the event then waits for that scene).
// A track that gives its "screen" (the size it was recorded at) has its pixel positions and
// offsets scaled to the screen it is played on.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/input.h"
#include "engine/input/screen_locator.h"

namespace glow {

struct ScriptedEvent {
  bool operator==(const ScriptedEvent&) const = default;

  enum class Kind { PointerDown, PointerMove, PointerUp, Tap, Drag, Key } kind = Kind::Tap;
  double t = 0;
  std::string scene;
  std::optional<Vec2> at;     // screen
  std::optional<Vec2> world;
  std::string object;
  std::optional<Vec2> offset;  // screen pixels from the object's place
  float duration = 0;         // drags
  SDL_Keycode key = 0;
  std::optional<bool> keyDown;  // unset: press and release
};

class ScriptedInput : public InputSource {
 public:
  // Reads a track; answers the error (file and event index) when it is malformed.
  static std::optional<std::string> Parse(const std::string& text, const std::string& file,
                                          std::vector<ScriptedEvent>& out, Vec2* screen = nullptr);
  static std::unique_ptr<ScriptedInput> FromFile(const std::string& path, std::string& error);
  // The text of a track that Parse reads back as the same events; `screen` zero: not given.
  static std::string Write(const std::vector<ScriptedEvent>& events, Vec2 screen = {});

  explicit ScriptedInput(std::vector<ScriptedEvent> events, Vec2 recordedScreen = {})
      : events_(std::move(events)), recordedScreen_(recordedScreen) {}

  // Tells the track the clock, the active scene and how to find things on screen.
  void SetClock(const double* seconds) { now_ = seconds; }
  // `clockStart`: when the scene's clock began (the engine's sceneClockStart); default now.
  void SceneLoaded(const std::string& name, std::optional<double> clockStart = std::nullopt);
  void SetLocator(ScreenLocator* locator) { locator_ = locator; }

  void Poll(Input& input) override;
  bool finished() const override { return next_ >= events_.size() && !dragging_ && !tapPending_; }

 private:
  std::optional<Vec2> Target(const ScriptedEvent& e);
  Vec2 ToScreen(Vec2 recordedPixels);
  bool Due(const ScriptedEvent& e) const;
  void Apply(const ScriptedEvent& e, Input& input);

  std::vector<ScriptedEvent> events_;
  Vec2 recordedScreen_;
  size_t next_ = 0;
  const double* now_ = nullptr;
  std::string scene_;
  double sceneStart_ = 0;
  ScreenLocator* locator_ = nullptr;
  Vec2 pointer_;
  bool tapPending_ = false;  // a tap's release waits for the next frame
  std::vector<SDL_Keycode> releaseKeys_;
  bool dragging_ = false;
  Vec2 dragFrom_, dragTo_;
  double dragStart_ = 0;
  float dragDuration_ = 0;
};

}  // namespace glow
