// The benchmarks' player: taps the start pad, then keeps the finger down and circles it
// around the screen's centre, so the creature sweeps through the level.
#pragma once

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace glow_bench {

class CirclingFinger : public glow::InputSource {
 public:
  explicit CirclingFinger(glow::Engine& e) : engine_(e) {}
  void Poll(glow::Input& input) override {
    ++frame_;
    glow::Camera* cam = glow::Camera::main();
    if (!cam) return;
    if (frame_ == 90) {  // the camera has come from the goal to the creature by now
      glow::SceneObject* pad = engine_.scene()->Find("StartPad");
      if (pad) input.PointerDown(cam->WorldToScreenPoint(pad->transform().position()).xy());
      return;
    }
    if (frame_ < 90) return;
    const float a = frame_ * 0.02f;
    const glow::Rect r = cam->pixelRect();
    input.PointerMove(r.center() + glow::Vec2{std::cos(a), std::sin(a)} * (r.height * 0.3f));
  }

 private:
  glow::Engine& engine_;
  int frame_ = 0;
};

}  // namespace glow_bench
