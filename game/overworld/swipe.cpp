/*
 * Shows a hint once its trigger has been occupied for longer than a set interval, and hides it on
 * trigger exit or when an entrance is entered. Trigger entry checks the saved records and starts
 * the wait, and the fixed step ends the wait by raising the hint. isTouching says the wait is
 * armed, isActive that the hint is up.
 */
#include "game/overworld/swipe.h"

#include "engine/runtime/engine.h"
#include "engine/scene/field_checks.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/overworld/overworld_level_chooser.h"

namespace {
float Now() { return static_cast<float>(glow::GetTime().time); }
}  // namespace

void Swipe::Describe(glow::ClassBuilder<Swipe>& c) {
  c.Field("animator", &Swipe::animator);
  c.Field("notTouchingInterval", &Swipe::notTouchingInterval, glow::AtLeast(0));
  c.Field("showAfterTraining", &Swipe::showAfterTraining);
  c.Field("showAfterLevel", &Swipe::showAfterLevel);
  c.Field("tutorialSceneName", &Swipe::tutorialSceneName).NamesScene();
  c.Field("levelSceneName", &Swipe::levelSceneName).NamesScene("level");
  c.Op(OverworldLevelChooser::EVENT_GO_IN, &Swipe::OverworldLevelChooserEventGoIn);
}
GLOW_COMPONENT(Swipe)

void Swipe::Start() {
  lastTimeTouching = Now();
  if (showAfterTraining && animator) animator->SetInteger("state", 1);
  EventHandler::AddEventListener(OverworldLevelChooser::EVENT_GO_IN, this);
}

void Swipe::OverworldLevelChooserEventGoIn() { Hide(); }

void Swipe::FixedUpdate() {
  // isActive keeps the animator from being set again on every step while the hint is showing.
  if (!isTouching || isActive || Now() - lastTimeTouching <= notTouchingInterval) return;
  isActive = true;
  if (animator) animator->SetInteger("enable", SHOW);
}

bool Swipe::LevelEnded() const { return Game::Get()->GetGameData()->HasLevelData(levelSceneName); }

bool Swipe::TrainingEnded() const {
  GameData* store = Game::Get()->GetGameData();
  std::shared_ptr<LevelData> tutorial = store->GetLevelData(tutorialSceneName);
  // The two counts must match, such as 5 and 5, and the level must have no record yet, so this
  // condition stops holding once the level has one. A training without a record does not count as
  // ended.
  return tutorial && tutorial->followerAlive == tutorial->bestFollowerInGoal && !store->HasLevelData(levelSceneName);
}

void Swipe::OnTriggerEnter(const glow::Contact&) {
  bool show = false;
  // With neither flag set the hint is always allowed. With one flag its own condition decides, and
  // with both either condition is enough.
  if (showAfterTraining) show = TrainingEnded();
  else if (!showAfterLevel) show = true;
  if (!show && showAfterLevel) show = LevelEnded();
  if (!show) return;
  isTouching = true;
  lastTimeTouching = Now();
}

void Swipe::OnTriggerExit(const glow::Contact&) { Hide(); }

void Swipe::Hide() {
  isTouching = false;
  // Leaving before the interval has run out only disarms the wait; the animator is left alone
  // because nothing was shown.
  if (!isActive) return;
  isActive = false;
  if (animator) animator->SetInteger("enable", HIDE);
}
