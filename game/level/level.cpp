/*
 * Steers one run of a level from events and a per-frame update. Awake resets the stored flags and
 * the event bus, the start event lets the clock run, follower events move the counters, and a
 * finish, time-out or quit stops the clock by clearing levelStarted. The fade to black then picks
 * the way out: a timed-out or quit run returns to the overworld unrecorded, while any other is
 * scored from the clock and counters, saved and followed by a status scene.
 */
#include "game/level/level.h"

#include <cmath>
#include <memory>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene.h"
#include "game/camera/camera_focus_point.h"
#include "game/core/event_handler.h"
#include "game/core/game_data.h"
#include "game/core/integer.h"
#include "game/core/level_data.h"
#include "game/gui/gui.h"
#include "game/level/follower.h"
#include "game/level/level_start.h"
#include "game/level/player.h"
#include "game/overworld/current_overworld.h"

void Level::Describe(glow::ClassBuilder<Level>& c) {
  c.Controls("level").EnteredFrom("overworld").NeedsInScene<Gui>();
  c.LoadsScene("LevelStatus", "status").LoadsScene(kFirstOverworld, "overworld");
  c.Field("timeLevelMax", &Level::timeLevelMax, glow::AtLeast(0));
  c.Field("levelColor", &Level::levelColor);
  c.Field("spriteMaterial", &Level::spriteMaterial);
  c.Field("wallMaterial", &Level::wallMaterial);
  c.Field("statusSzeneName", &Level::statusSzeneName).NamesScene("status|tutorial");
  // AddEventListener in Awake is given only an event name and this object, so the name is tied to
  // its handler here. Each event the level listens for stands in both lists.
  c.Op(LevelStart::EVENT_STARTED, &Level::LevelStartEventStarted);
  c.Op(Player::EVENT_LEVEL_FINISH, &Level::PlayerEventLevelFinish);
  c.Op(CameraFocusPoint::EVENT_FOCUS, &Level::CameraFocusPointEventFocus);
  c.Op(CameraFocusPoint::EVENT_RESET_FOCUS, &Level::CameraFocusPointEventResetFocus);
  c.Op(Follower::EVENT_ALIVE, &Level::FollowerEventAlive);
  c.Op(Follower::EVENT_IN_GOAL, &Level::FollowerEventInGoal);
  c.Op(Follower::EVENT_TARGET_CHANGED_TO, &Level::FollowerEventTargetChangedTo);
  c.Op(Follower::EVENT_TARGET_CHANGED_FROM, &Level::FollowerEventTargetChangedFrom);
  c.Op(Gui::EVENT_FADE_TO_BLACK, &Level::GuiEventFadeToBlack);
}
GLOW_COMPONENT(Level)

void Level::Awake() {
  levelName = object()->scene()->name();
  player = object()->scene()->FindWithTag("Player");
  game = Game::Get();
  GameData* store = game->GetGameData();
  store->SetCurrentLevel(levelName);
  // Both flags outlive the scene in the store. Left set by an earlier run, they would make
  // GuiEventFadeToBlack skip the recording of this one.
  store->SetLevelTimeOut(false);
  store->SetLevelQuit(false);

  // The level registers during its own creation, straight after the clear, so that no
  // first frame of the scene can dispatch before it listens.
  EventHandler::Clear();
  EventHandler::AddEventListener(LevelStart::EVENT_STARTED, this);
  EventHandler::AddEventListener(Player::EVENT_LEVEL_FINISH, this);
  EventHandler::AddEventListener(CameraFocusPoint::EVENT_FOCUS, this);
  EventHandler::AddEventListener(CameraFocusPoint::EVENT_RESET_FOCUS, this);
  EventHandler::AddEventListener(Follower::EVENT_ALIVE, this);
  EventHandler::AddEventListener(Follower::EVENT_IN_GOAL, this);
  EventHandler::AddEventListener(Follower::EVENT_TARGET_CHANGED_TO, this);
  EventHandler::AddEventListener(Follower::EVENT_TARGET_CHANGED_FROM, this);
  EventHandler::AddEventListener(Gui::EVENT_FADE_TO_BLACK, this);
}

void Level::Start() {
  if (spriteMaterial) spriteMaterial->SetColor("_Color", levelColor);
  if (wallMaterial) wallMaterial->SetColor("_Color", levelColor);
  // Replaces whatever the scene file gave. The field check lets 0 through, but CreateLevelData
  // divides by this value, so it must be above zero by then.
  timeLevelMax = kTimeLimit;
}

void Level::Update() {
  HandleTime();
  HandleQuitButton();
}

void Level::LevelStartEventStarted(const Boolean*) { levelStarted = true; }
void Level::PlayerEventLevelFinish(const Boolean*) { levelStarted = false; }
// A camera focus pauses only the clock; HandleQuitButton does not look at playable, so quitting
// still works meanwhile.
void Level::CameraFocusPointEventFocus(CameraFocusPoint*) { playable = false; }
void Level::CameraFocusPointEventResetFocus() { playable = true; }

void Level::FollowerEventAlive(const Boolean* alive) {
  if (!alive) return;
  // A follower that announces false is taken off again, so the score is measured against those
  // still alive, not against all that ever appeared.
  followerAlive += alive->val ? 1 : -1;
}

void Level::FollowerEventInGoal(const Boolean* inGoal) {
  if (inGoal && inGoal->val) ++followerInGoal;
}

void Level::FollowerEventTargetChangedTo(glow::SceneObject* target) {
  // The null test matters: without it a null target would equal an unset player and be counted.
  if (target && target == player.get()) FollowerOnPlayerChangedBy(1);
}

void Level::FollowerEventTargetChangedFrom(glow::SceneObject* target) {
  if (target && target == player.get()) FollowerOnPlayerChangedBy(-1);
}

void Level::FollowerOnPlayerChangedBy(int delta) {
  followerOnPlayer += delta;
  // The event carries the new total, not the change; LevelEnd compares it directly with the number
  // it needs.
  EventHandler::DispatchEvent(EVENT_FOLLOWER_ON_PLAYER_CHANGED, std::make_shared<Integer>(followerOnPlayer));
}

float Level::GetRemainingTime() const {
  // Rounding the played time up and adding one while running keeps the full limit on show during
  // the first second: 0.3 s of 500 gives 501 - 1 = 500. Once stopped the extra one goes, so 42.3 s
  // leaves 500 - 43 = 457.
  return static_cast<float>(timeLevelMax + (levelStarted ? 1 : 0)) - std::ceil(timeLevel);
}

void Level::HandleTime() {
  if (!levelStarted || !playable) return;
  timeLevel += glow::GetTime().deltaTime;
  int remaining = static_cast<int>(GetRemainingTime());
  // Zero is still announced as a normal time; only a negative value ends the run.
  if (remaining < 0) {
    levelStarted = false;
    // With levelStarted already false, this makes GetRemainingTime give 500 - 500 = 0 instead of a
    // negative number.
    timeLevel = static_cast<float>(timeLevelMax);
    game->GetGameData()->SetLevelTimeOut(true);
    EventHandler::DispatchEvent(EVENT_TIME_OUT, std::make_shared<Boolean>(true));
    return;
  }
  // Announces whole seconds, not frames. lastTimeLevel starts at 0, so the first running frame
  // already differs and sends the full time.
  if (remaining != lastTimeLevel) {
    lastTimeLevel = remaining;
    EventHandler::DispatchEvent(EVENT_TIME_CHANGED, std::make_shared<Integer>(remaining));
  }
}

void Level::HandleQuitButton() {
  // Runs after HandleTime in the same frame, so a run that has just timed out is not marked as
  // quit as well.
  if (!levelStarted || !glow::GetInput().backPressed()) return;
  levelStarted = false;
  game->GetGameData()->SetLevelQuit(true);
  EventHandler::DispatchEvent(EVENT_QUIT, std::make_shared<Boolean>(true));
}

void Level::GuiEventFadeToBlack(const Boolean*) {
  GameData* store = game->GetGameData();
  if (store->GetLevelTimeOut() || store->GetLevelQuit()) {
    game->LoadCurrentOverworld();
    return;
  }
  CreateLevelData();
  // The run is saved by now: a status scene that cannot be opened is skipped.
  if (statusSzeneName.empty()) game->LoadLevelStatus();
  else game->LoadLevel(statusSzeneName, Game::Otherwise::CurrentOverworld);
}

void Level::CreateLevelData() {
  GameData* store = game->GetGameData();
  std::shared_ptr<LevelData> data = store->GetLevelData(levelName);
  if (data) {
    // The best values of an earlier record are left as they are; this method sets them only when
    // it creates a new one.
    data->firstTimeBeaten = false;
  } else {
    data = std::make_shared<LevelData>();
    data->bestFollowerInGoal = 0;
    data->bestPercentFinished = 0;
    data->bestPoints = 0;
    data->firstTimeBeaten = true;
  }
  const float maxTime = static_cast<float>(timeLevelMax);
  data->name = levelName;
  data->timeMax = maxTime;
  // After a finish levelStarted is false, so this is the played time rounded up: 42.3 s gives 500
  // - 457 = 43.
  data->timeNeeded = maxTime - GetRemainingTime();
  data->followerAlive = followerAlive;
  data->followerInGoal = followerInGoal;
  // A level without followers has nothing left to rescue: it counts as fully finished
  // rather than recording 0 / 0.
  data->percentFinished =
      followerAlive > 0 ? static_cast<float>(followerInGoal) / static_cast<float>(followerAlive) * 100.0f : 100.0f;
  // Each rescued follower weighs 1000 and the unused time at most 999.99, so one more follower
  // outweighs any time bonus. Dividing by the best possible sum scales a perfect run to 1000000.
  // For example, 3 of 4 followers after 100 of 500 s give (3000 + 799.992) / 4999.99, about 760000
  // points.
  data->points = (static_cast<float>(followerInGoal) * 1000.0f + (maxTime - timeLevel) / maxTime * 999.99f) /
                 (static_cast<float>(followerAlive) * 1000.0f + 999.99f) * 1000000.0f;
  data->justBeaten = true;
  store->SetLevelData(levelName, data);
  // The screen is black and the scene about to go, so nothing can be shown here: the record
  // stays in memory, the next scene's GUI tells of a failure from the store's notice, and the
  // overworld saves the record again.
  store->Save();
}
