#pragma once
// One position of a wind circle, chosen by its own trigger. The positions work like radio
// buttons: choosing one re-arms the triggers of the others.
#include <vector>

#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Trigger;
class WindCircle;

class WindCircleActivator : public glow::Behaviour {
 public:
  // Editor fields (set in scene files).
  bool isStartState = false;  // the circle stands here at level start
  int state = 0;  // the circle's position this activator turns it to
  glow::Ref<WindCircle> windCircle;
  glow::Ref<Trigger> trigger;  // its own trigger; marked used at the start state
  std::vector<glow::Ref<Trigger>> otherTrigger;  // the other positions' triggers, re-armed on use
  bool isToggle = false;  // its own trigger is re-armed after use

  static void Describe(glow::ClassBuilder<WindCircleActivator>& c);

  void Start() override;
  glow::Routine ShowStartState();
  // Receiver messages of the trigger.
  void MakeActive();
  void MakeInactive() {}
  void Released() {}
};
