/*
 * Moves a hint index upward from three sources: checkpoints, game events, and time waited in
 * FixedUpdate. They all go through OnCheckPoint, which drops an index that is not higher, restarts
 * the clock and shows the hint. The clip's end calls TutorialAnimationDone, which releases the
 * camera but keeps the index, so a hint already shown does not come back.
 */
#include "game/cinematics/tutorial_hand.h"

#include "engine/runtime/engine.h"
#include "game/core/event_handler.h"
#include "game/level/follower.h"
#include "game/level/player.h"

namespace {
constexpr int kStartHint = 1, kNoEnergyHint = 2, kSilentStep = 4, kLastHint = 5;
constexpr double kStuckAtStart = 10, kAfterSilentStep = 5;
constexpr float kNoEnergyDelay = 0.5f;
}  // namespace

void TutorialHand::Describe(glow::ClassBuilder<TutorialHand>& c) {
  c.Field("animator", &TutorialHand::animator);
  c.Field("followFocusPoint", &TutorialHand::followFocusPoint);
  c.Field("cursorSprite", &TutorialHand::cursorSprite);
  c.Field("handSprite", &TutorialHand::handSprite);
  c.Op(Player::EVENT_NO_ENERGY, &TutorialHand::PlayerEventNoEnergy);
  c.Op(Follower::EVENT_TARGET_CHANGED_TO, &TutorialHand::FollowerEventTargetChangedTo);
  c.Op("OnCheckPoint", &TutorialHand::OnCheckPoint);
  c.Op("OffCheckPoint", &TutorialHand::OffCheckPoint);
  c.Op("HandleCurrentCheckPointIndex", &TutorialHand::HandleCurrentCheckPointIndex);
  c.Op("TutorialAnimationDone", &TutorialHand::TutorialAnimationDone);
}
GLOW_COMPONENT(TutorialHand)

void TutorialHand::Start() {
  EventHandler::AddEventListener(Player::EVENT_NO_ENERGY, this);
  EventHandler::AddEventListener(Follower::EVENT_TARGET_CHANGED_TO, this);
  lastCeckPointTime = glow::GetTime().time;
}

glow::Routine TutorialHand::PlayerEventNoEnergy() {
  co_await glow::Wait(kNoEnergyDelay);
  // The index is read after the wait, so a checkpoint reached within that half second cancels this
  // hint.
  if (currentCheckPointIndex == kStartHint) OnCheckPoint(kNoEnergyHint);
}

void TutorialHand::FollowerEventTargetChangedTo() { OnCheckPoint(kLastHint); }

void TutorialHand::FixedUpdate() {
  const double waited = glow::GetTime().time - lastCeckPointTime;
  if (waited > kStuckAtStart && currentCheckPointIndex == 0) OnCheckPoint(kStartHint);
  // If step 4 is reached at 20 s, hint 5 follows once the time passes 25 s, unless a follower is
  // won sooner.
  if (waited > kAfterSilentStep && currentCheckPointIndex == kSilentStep) OnCheckPoint(kLastHint);
}

void TutorialHand::OnCheckPoint(int index) {
  // With 2 current, a late 1 or a second 2 ends here and does not restart the wait.
  if (currentCheckPointIndex >= index) return;
  currentCheckPointIndex = index;
  lastCeckPointTime = glow::GetTime().time;
  if (index != kSilentStep) HandleCurrentCheckPointIndex();
}

void TutorialHand::OffCheckPoint(int) {}

void TutorialHand::HandleCurrentCheckPointIndex() {
  if (followFocusPoint) followFocusPoint->Focus();
  if (animator) animator->SetInteger("animation", currentCheckPointIndex);
}

void TutorialHand::TutorialAnimationDone() {
  if (followFocusPoint) followFocusPoint->Reset();
  if (animator) animator->SetInteger("animation", 0);
}
