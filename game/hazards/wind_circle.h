#pragma once
// A turning ring of winds with several positions. Asked for a position, it shows the camera,
// turns once the camera is there, and (as a toggle) springs back to its first position.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class CameraFocusPoint;

class WindCircle : public glow::Behaviour {
 public:
  glow::Ref<glow::Animator> animator;  // int parameter "state"
  glow::Ref<CameraFocusPoint> focusPoint;
  float waitAfterFocus = 2;
  glow::Ref<glow::AudioSource> audioSource;
  bool isToggle = false;

 private:
  int state = 0;

 public:
  static void Describe(glow::ClassBuilder<WindCircle>& c);

  void SetState(int position);
  int GetState() const { return state; }
  // Receiver message of the focus point.
  glow::Routine Focused();
};
