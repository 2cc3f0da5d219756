/*
 * Makes a push on a switch hold for a counted time only, and keeps the boss's count in step. The
 * switch's MakeInactive means down and MakeActive means up; triggerd remembers what the boss was
 * last told, so a repeated message is not counted twice. Waiting runs one tick at a time and at 0
 * resets the switch, whose MakeActive then reports the vine up.
 */
#include "game/bosses/ranken_boss_trigger.h"

#include "engine/scene/class_builder.h"
#include "game/bosses/ranken_boss.h"

namespace {

constexpr int kVineTicks = 3;

}  // namespace

void RankenBossTrigger::Describe(glow::ClassBuilder<RankenBossTrigger>& c) {
  c.Field("rankenBoss", &RankenBossTrigger::rankenBoss);
  c.Field("trigger", &RankenBossTrigger::trigger);
  c.Field("animator", &RankenBossTrigger::animator);
  c.Op("MakeActive", &RankenBossTrigger::MakeActive);
  c.Op("MakeInactive", &RankenBossTrigger::MakeInactive);
  c.Op("Released", &RankenBossTrigger::Released);
  c.Op("SetTriggerTime", &RankenBossTrigger::SetTriggerTime);
  c.Op("Disable", &RankenBossTrigger::Disable);
  c.Op("Reset", &RankenBossTrigger::Reset);
  c.Op("DoubleReset", &RankenBossTrigger::DoubleReset);
  c.Op("ResetTime", &RankenBossTrigger::ResetTime);
}
GLOW_COMPONENT(RankenBossTrigger)

void RankenBossTrigger::SetTime(int ticks) {
  time = ticks;
  if (animator) animator->SetInteger("time", ticks);
}

void RankenBossTrigger::Disable() {
  if (animator) animator->SetBool("hurt", true);
}

void RankenBossTrigger::Reset() {
  if (trigger) trigger->Reset();  // up again next frame, with its "MakeActive"
}

void RankenBossTrigger::DoubleReset() {
  doubleReset = true;
  Reset();
}

// The countdown stops; a switch that is down stays down.
void RankenBossTrigger::ResetTime() { SetTime(0); }

void RankenBossTrigger::MakeActive() {
  if (animator) animator->SetBool("active", true);
  SetTime(0);
  if (triggerd && rankenBoss) rankenBoss->UnTriggerd();
  triggerd = false;
}

void RankenBossTrigger::MakeInactive() {
  if (doubleReset) {
    Reset();  // down for a moment only: the next push is the one that holds
    doubleReset = false;
  } else {
    if (animator) animator->SetBool("active", false);
    // The countdown must start before the boss is told: if this push completes the set, Triggerd
    // leads back to ResetTime, and its 0 has to be the last value written.
    SetTime(kVineTicks);
    Wait();
  }
  if (!triggerd && rankenBoss) {
    triggerd = true;
    rankenBoss->Triggerd();
  }
  triggerd = true;
}

void RankenBossTrigger::Wait() { StartRoutine(Waiting()); }

glow::Routine RankenBossTrigger::Waiting() {
  // At 1.2 seconds a tick, the time runs 3, 2, 1, 0 and the switch springs back after 3.6. The
  // length is read anew for each tick, so a change takes hold from the next one.
  co_await glow::Wait(triggerTime);
  if (!triggerd || time <= 0) co_return;  // up already, or the boss stopped the count
  SetTime(time - 1);
  if (time > 0) Wait();
  else Reset();
}
