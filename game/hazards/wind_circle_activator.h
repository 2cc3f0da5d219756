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
  bool isStartState = false;  // the circle stands here at level start
  int state = 0;
  glow::Ref<WindCircle> windCircle;
  glow::Ref<Trigger> trigger;
  std::vector<glow::Ref<Trigger>> otherTrigger;
  bool isToggle = false;  // its own trigger is re-armed after use

  static void Describe(glow::ClassBuilder<WindCircleActivator>& c);

  void Start() override;
  glow::Routine ShowStartState();
  // Receiver messages of the trigger.
  void MakeActive();
  void MakeInactive() {}
  void Released() {}
};
