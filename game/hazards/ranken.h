#pragma once
// Vines: scenery whose pose the level designer picks (the animation's "obstacle" state).
#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Ranken : public glow::Behaviour {
 public:
  int obstacleAnimationState = 0;
  glow::Ref<glow::Animator> animator;  // int "obstacle"

  static void Describe(glow::ClassBuilder<Ranken>& c);
  void Start() override;
};
