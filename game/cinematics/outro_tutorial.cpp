/*
 * Start settles the finished run first: it compares it with the best, clears the one-time flags,
 * stores and saves the record, and picks the ending. The routine then reports at the end of the
 * frame, and the fade to black leads back to the current overworld.
 */
#include "game/cinematics/outro_tutorial.h"

#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"

void OutroTutorial::Describe(glow::ClassBuilder<OutroTutorial>& c) {
  TutorialCast::Describe(c);
  c.Op("WaitForDispatchEvents", &OutroTutorial::WaitForDispatchEvents);
  c.Op("GuiEventFadeToBlack", &OutroTutorial::GuiEventFadeToBlack);
}
GLOW_COMPONENT(OutroTutorial)

void OutroTutorial::Start() {
  ListenToTheGui();
  GameData* store = Game::Get()->GetGameData();
  levelData = store->GetLevelData(store->GetCurrentLevel());
  // Opened without a finished training run (from the command line), there is nothing to book;
  // the scene still plays its partial ending and lets the player skip.
  if (!levelData) {
    SetAnimation(0);
    StartRoutine(WaitForDispatchEvents());
    return;
  }
  // Copied now because the record's own flag is cleared below, while the routine still needs the
  // answer later.
  firstTimeBeaten = levelData->firstTimeBeaten;
  // Only a strictly better run counts: with a best of 5, a run of 7 replaces it and withholds the
  // skip, but another 5 changes nothing. The percentage is replaced along with the count, so both
  // describe the same run.
  if (levelData->followerInGoal > levelData->bestFollowerInGoal) {
    levelData->bestFollowerInGoal = levelData->followerInGoal;
    levelData->bestPercentFinished = levelData->percentFinished;
    firstTimeBeaten = true;
  }
  levelData->firstTimeBeaten = false;
  levelData->justBeaten = false;
  if (levelData->name) store->SetLevelData(*levelData->name, levelData);
  store->Save();
  // Animation 1 plays when every follower still alive reached the goal, 0 otherwise.
  SetAnimation(levelData->followerAlive == levelData->followerInGoal ? 1 : 0);
  StartRoutine(WaitForDispatchEvents());
}

glow::Routine OutroTutorial::WaitForDispatchEvents() {
  co_await glow::EndOfFrame();
  if (!levelData) {
    EventHandler::DispatchEvent(EVENT_ALREADY_PLAYED);
    co_return;
  }
  EventHandler::DispatchEvent("SocialServiceHandleLevelAchievements", levelData);
  // The skip is offered only after a run that was neither a first finish nor a new best.
  if (!firstTimeBeaten) EventHandler::DispatchEvent(EVENT_ALREADY_PLAYED, levelData);
}

void OutroTutorial::GuiEventFadeToBlack() { Game::Get()->LoadCurrentOverworld(); }
