/*
 * Shows the result of the current level and then ends the screen. Start fills the texts from the
 * saved record and takes one of two ways: it makes figures and lets their throw events count up to
 * the end, or it starts a plain wait when there is nothing to throw. Both ways pass through
 * FinishStatus to Finish, which sends the finish event. The overworld is loaded separately, when
 * the GUI's fade event comes in.
 */
#include "game/screens/level_status.h"

#include <algorithm>
#include <memory>

#include "engine/scene/scene.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/saved_counts.h"
#include "game/gui/gui.h"
#include "game/gui/number_text.h"
#include "game/screens/follower_on_status.h"

void LevelStatus::Describe(glow::ClassBuilder<LevelStatus>& c) {
  c.Controls("status").NeedsInScene<Gui>().LoadsScene("Overworld-1", "overworld");
  c.Field("levelColor", &LevelStatus::levelColor);
  c.Field("spriteMaterial", &LevelStatus::spriteMaterial);
  c.Field("followerTemplate", &LevelStatus::followerTemplate);
  c.Field("followerCountText", &LevelStatus::followerCountText);
  c.Field("timeText", &LevelStatus::timeText);
  c.Field("pointsText", &LevelStatus::pointsText);
  c.Field("wind", &LevelStatus::wind);
  c.Field("windAudioSource", &LevelStatus::windAudioSource);
  c.Field("cameraAnimator", &LevelStatus::cameraAnimator);
  c.Field("schildAnimator", &LevelStatus::schildAnimator);
  c.Op("GuiEventFadeToBlack", &LevelStatus::GuiEventFadeToBlack);
  c.Op(FollowerOnStatus::EVENT_SHOOTED, &LevelStatus::FollowerOnStatusEventShooted);
  c.Op("WaitForFinishStatus", &LevelStatus::WaitForFinishStatus);
  c.Op("FinishStatus", &LevelStatus::FinishStatus);
  c.Op("Finish", &LevelStatus::Finish);
}
GLOW_COMPONENT(LevelStatus)

void LevelStatus::Awake() {
  game = Game::Get();
  gameData = game->GetGameData();
  // This must come before Start adds the listeners of this screen, or they would be cleared with
  // the rest.
  EventHandler::Clear();
}

void LevelStatus::Start() {
  if (spriteMaterial) spriteMaterial->SetColor("_Color", levelColor);
  EventHandler::AddEventListener(FollowerOnStatus::EVENT_SHOOTED, this);
  EventHandler::AddEventListener("GuiEventFadeToBlack", this);
  if (followerCountText) followerCountText->text = "0";
  SetWind(false);

  std::shared_ptr<LevelData> record = gameData->GetLevelData(gameData->GetCurrentLevel());
  // The level always writes its record before it opens this screen; a screen opened by
  // hand (or after a lost save) shows an empty run rather than failing.
  const float timeNeeded = record ? record->timeNeeded : 0;
  const float timeMax = record ? record->timeMax : 0;
  const float points = record ? record->points : 0;
  // One figure is made per follower: a number only a broken save can hold must not make
  // millions (no level has more than a few dozen followers).
  constexpr int kMostFigures = 200;
  // The capped number is also the one waited for: a saved 500 makes 200 figures and the screen
  // ends after 200 throws.
  const int inGoal = record ? std::min(SavedCount(record->followerInGoal), kMostFigures) : 0;
  if (timeText) timeText->text = GeneralText(timeNeeded) + " / " + GeneralText(timeMax);
  if (pointsText) pointsText->text = FloorText(points) + " PTS";

  // After a time-out no figures are thrown, even if some followers had reached the goal.
  if (!gameData->GetLevelTimeOut() && inGoal > 0) {
    SetWind(true);
    // Set before the figures are made, so each throw is compared with the full count.
    followerToShoot = inGoal;
    for (int i = 0; i < inGoal; ++i) {
      glow::SceneObject* figure = object()->scene()->Instantiate(followerTemplate);
      if (figure) figure->SetActive(true);
    }
    // No timer is started on this way; the last throw event starts the ending.
    return;
  }
  StartRoutine(WaitForFinishStatus());
}

void LevelStatus::GuiEventFadeToBlack() { game->LoadCurrentOverworld(); }

void LevelStatus::FollowerOnStatusEventShooted() {
  ++followerShooted;
  if (followerCountText) followerCountText->text = std::to_string(followerShooted);
  // Testing for equality starts the routine at one count only: with three figures, at the third
  // event.
  if (followerShooted == followerToShoot) StartRoutine(FinishStatus());
}

// With nothing to throw, the finish event comes about 7 seconds after Start: 2 here, then 1 and 4
// in FinishStatus.
glow::Routine LevelStatus::WaitForFinishStatus() {
  co_await glow::Wait(2);
  co_await FinishStatus();
}

glow::Routine LevelStatus::FinishStatus() {
  SetWind(false);
  co_await glow::Wait(1);
  if (schildAnimator) schildAnimator->SetInteger("animation", 1);
  co_await glow::Wait(4);
  Finish();
}

// Finish can also be called by name, so the flag keeps a second call from sending the event again.
void LevelStatus::Finish() {
  if (finished) return;
  finished = true;
  if (cameraAnimator) cameraAnimator->SetBool("out", true);
  EventHandler::DispatchEvent(EVENT_FINISHED, std::make_shared<Boolean>(true));
}

void LevelStatus::SetWind(bool on) {
  if (wind) {
    if (on) wind->Play();
    else wind->Stop();
  }
  if (windAudioSource) {
    if (on) windAudioSource->Play();
    else windAudioSource->Stop();
  }
}
