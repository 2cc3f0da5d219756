#pragma once
// The wind boss's counting volume: tells the boss each follower that comes in and goes out.
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/bosses/wind_boss.h"
#include "game/level/touch_count.h"

class WindBossFollowerCounter : public glow::Behaviour {
 public:
  glow::Ref<WindBoss> windBoss;

  static void Describe(glow::ClassBuilder<WindBossFollowerCounter>& c);
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

 private:
  // A follower is one follower however many of its volumes reach in.
  TouchCount inside;
};
