#pragma once
// Advances every running Animator once a frame, at the animation point of the frame order.
#include <vector>

#include "engine/runtime/engine.h"

namespace glow {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  // The current engine's, or null when it has none (a bare test engine).
  static AnimationSystem* Get();

  void Add(Animator* a);
  void Remove(Animator* a);
  void Animate(Scene& scene, float dt) override;

 private:
  std::vector<Animator*> running_;  // in the order they started running; null: removed mid-frame
  bool animating_ = false;
};

}  // namespace glow
