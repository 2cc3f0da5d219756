#pragma once
// Where a waiting carrier stops: every reportInterval-th pass of its trigger through the nest
// tells the carrier it is home (an interval of 0 never does).
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/hazards/carrier.h"

class CarrierNest : public glow::Behaviour {
 public:
  glow::Ref<Carrier> carrier;
  int reportInterval = 1;

  static void Describe(glow::ClassBuilder<CarrierNest>& c);
  void OnTriggerEnter(const glow::Contact& contact) override;

 private:
  int enterCount = 0;
};
