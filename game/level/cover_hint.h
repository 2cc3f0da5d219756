#pragma once
// Scenery that now and then plays one of its hint animations; it may first show itself to the
// player through a camera focus point, once.
#include "engine/anim/animator.h"
#include "engine/base/routine.h"
#include "engine/render/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/camera/camera_focus_point.h"

class CoverHint : public glow::Behaviour {
 public:
  glow::Ref<glow::Animator> animator;  // int "animate": -1 none, 0..clipCount-1 a hint
  glow::Ref<glow::ParticleSystem> particle;  // plays during a hint; may be empty
  float minWait = 0, maxWait = 0;      // seconds between hints
  bool useFocusPoint = false;          // the first hint is shown through the focus point
  glow::Ref<CameraFocusPoint> focusPoint;
  int clipCount = 1;

  static void Describe(glow::ClassBuilder<CoverHint>& c);
  void Start() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  glow::Routine Focused();
  glow::Routine WaitForHint();
  glow::Routine PlayRandomAnimation();
  void HintAnimationDone();

  bool IsPlaying() const { return isPlaying; }

 private:
  bool isPlaying = false;
};
