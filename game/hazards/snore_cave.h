#pragma once
// A cave that snores until its trigger is pushed, and snores again when the trigger lets go.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class SnoreCave : public glow::Behaviour {
 public:
  float snoreSpeed = 1;  // the snoring animation's pace
  glow::Ref<glow::Animator> caveAnimator;  // bool "snoreOff"
  glow::Ref<glow::AudioSource> audioSource;

  static void Describe(glow::ClassBuilder<SnoreCave>& c);
  void Start() override;
  // Receiver messages of a trigger.
  void DeactivateSnore();
  void ActivateSnore();
  void Released() {}
};
