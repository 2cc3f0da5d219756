#pragma once
// A marker that turns the level camera aside to something about to happen. Whoever asks for
// it calls Focus; the camera tells the receivers "Focused" once the marker is in view, and
// the receivers call Reset when their little scene is over.
#include <string>
#include <vector>

#include "engine/physics/volume.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

// On every focus marker of a level.
class CameraFocusPoint : public glow::Behaviour {
 public:
  static inline const std::string EVENT_FOCUS = "CameraFocusPointEventFocus";
  static inline const std::string EVENT_RESET_FOCUS = "CameraFocusPointEventResetFocus";

  // Editor fields (set in scene files).
  glow::Ref<glow::SceneObject> receiver;  // may be empty; told "Focused"
  std::vector<glow::Ref<glow::SceneObject>> subReceiver;  // also told "Focused"
  float waitTillFocus = 2;  // seconds the camera stands still before it moves
  float zoomFactor = 1;  // the camera's zoom while on it, of its starting size
  glow::Ref<glow::Volume> collider2d;  // its box must come into view
  bool focus = false;  // raised by animation clips or the editor
  bool reset = false;

  static void Describe(glow::ClassBuilder<CameraFocusPoint>& c);

  void Update() override;
  // By name: "Focus" and "Reset". Focused is the camera's call on arrival.
  void Focus();
  void Reset();
  void Focused();
  bool HasReceiver() const { return static_cast<bool>(receiver); }
};
