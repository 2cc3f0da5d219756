#pragma once
// A group of spiders and their nets behind one switch. Switching it off plays the spiders'
// destroy animation; the net boss opens all the group's nets at once, without camera flights.
#include <vector>

#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/hazards/netz.h"
#include "game/hazards/spider.h"
#include "game/level/trigger.h"

class SpiderWarbe : public glow::Behaviour {
 public:
  std::vector<glow::Ref<Spider>> spiders;
  std::vector<glow::Ref<Netz>> netze;
  glow::Ref<Trigger> netzTrigger;  // its receivers are the nets

  static void Describe(glow::ClassBuilder<SpiderWarbe>& c);

  void MakeActive() {}
  void MakeInactive();
  void Released() {}
  void SetSpiderRotationSpeed(float speed);
  glow::Routine DisableWithoutFocusPoint();

 private:
  void UseFocusPoints(bool on);
};
