#pragma once
// A prop that plays its animation when the creature touches it, and may hold the camera on
// a focus point until the animation says it is done.
#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class CameraFocusPoint;

class AnimationTrigger : public glow::Behaviour {
 public:
  bool triggerOnce = false;
  glow::Ref<glow::Animator> animator;  // trigger parameter "trigger"
  glow::Ref<CameraFocusPoint> focusPoint;  // optional

  static void Describe(glow::ClassBuilder<AnimationTrigger>& c);

  void AnimationDone();
  void OnTriggerEnter(const glow::Contact& contact) override;

 private:
  int triggerCnt = 0;
};
