#pragma once
// A vine switch of the vine boss: an ordinary switch that, pushed down, stays down only for
// three ticks and then springs back. It reports each push and each spring-back to the boss, so
// the boss knows when all its vines are down at once.
#include "engine/anim/animator.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/level/trigger.h"

class RankenBoss;

class RankenBossTrigger : public glow::Behaviour {
 public:
  glow::Ref<RankenBoss> rankenBoss;
  glow::Ref<Trigger> trigger;  // its receiver is this vine switch; it starts active (up)
  glow::Ref<glow::Animator> animator;  // bool "active", int "time", bool "hurt"

  static void Describe(glow::ClassBuilder<RankenBossTrigger>& c);

  void SetTriggerTime(float seconds) { triggerTime = seconds; }
  void Disable();
  void Reset();
  void DoubleReset();
  void ResetTime();
  // Receiver messages of the wrapped switch.
  void MakeActive();
  void MakeInactive();
  void Released() {}
  void Wait();
  glow::Routine Waiting();

  bool IsDown() const { return triggerd; }
  int GetTime() const { return time; }
  float GetTriggerTime() const { return triggerTime; }

 private:
  void SetTime(int ticks);

  bool triggerd = true;  // counted as down: the switch's start state counts it up
  int time = 0;          // ticks left before it springs back
  float triggerTime = 3;
  bool doubleReset = false;
};
