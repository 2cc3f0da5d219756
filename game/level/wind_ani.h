#pragma once
// Lets the goal's wind artwork hand over from its wind-up clip to the steady blowing one:
// the wind-up clip calls WindStarted from an animation event at its end.
#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class WindAni : public glow::Behaviour {
 public:
  glow::Ref<glow::Animator> animator;

  static void Describe(glow::ClassBuilder<WindAni>& c);

  void WindStarted();
};
