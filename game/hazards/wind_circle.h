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
  // Editor fields (set in scene files).
  glow::Ref<glow::Animator> animator;  // int parameter "state"
  glow::Ref<CameraFocusPoint> focusPoint;  // shown while it turns
  float waitAfterFocus = 2;  // seconds the camera stays after the turn
  glow::Ref<glow::AudioSource> audioSource;  // played on turning
  bool isToggle = false;  // turns back to state 0 once the camera leaves

  static void Describe(glow::ClassBuilder<WindCircle>& c);

  void SetState(int position);
  int GetState() const { return state; }
  // Receiver message of the focus point.
  glow::Routine Focused();

 private:
  int state = 0;  // the position asked for last
};
