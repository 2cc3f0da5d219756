#pragma once
// Lets the creature switch a wind on from a trigger: the camera flies to the wind, the wind
// blows for a while once the camera is there, then it stops and the trigger can be used again.
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class CameraFocusPoint;
class Trigger;
class Wind;

class WindActivator : public glow::Behaviour {
 public:
  // Editor fields (set in scene files).
  glow::Ref<Wind> wind;  // switched on by the trigger
  glow::Ref<Trigger> trigger;  // reset when the wind stops
  glow::Ref<CameraFocusPoint> focusPoint;  // optional; without it the wind stays on
  float focusTime = 2;  // seconds from the camera arriving to the wind stopping

  static void Describe(glow::ClassBuilder<WindActivator>& c);

  // Receiver messages of the trigger and of the focus point.
  void MakeActive();
  void MakeInactive() {}
  void Released() {}
  glow::Routine Focused();  // also by name
};
