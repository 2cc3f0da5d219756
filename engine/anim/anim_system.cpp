#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace glow {

AnimationSystem* AnimationSystem::Get() {
  Engine* e = Engine::current();
  return e ? e->system<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animator* a) { running_.push_back(a); }

void AnimationSystem::Remove(Animator* a) {
  auto it = std::find(running_.begin(), running_.end(), a);
  if (it == running_.end()) return;
  if (animating_) *it = nullptr;  // the loop below is walking the list
  else running_.erase(it);
}

void AnimationSystem::Animate(Scene&, float dt) {
  animating_ = true;
  // Animators started by an event during this pass run from the next frame on.
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = running_[i]) a->Advance(dt);
  animating_ = false;
  std::erase(running_, nullptr);
}

}  // namespace glow
