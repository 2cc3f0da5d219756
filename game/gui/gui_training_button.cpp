/*
 * Decides once, in Start, whether the button object is visible, and sends a click on as an event
 * carrying the training scene's name. A record that changes later has no effect until Start runs
 * again.
 */
#include "game/gui/gui_training_button.h"

#include <memory>

#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/gui/show.h"

void GuiTrainingButton::Describe(glow::ClassBuilder<GuiTrainingButton>& c) {
  c.Field("sceneName", &GuiTrainingButton::sceneName).NamesScene();
  c.Field("levelSceneName", &GuiTrainingButton::levelSceneName).NamesScene("level");
  c.Field("button", &GuiTrainingButton::button);
  c.Op("ButtonClicked", &GuiTrainingButton::ButtonClicked);
}
GLOW_COMPONENT(GuiTrainingButton)

void GuiTrainingButton::Start() { Show(button, !sceneName.empty() && ShowTutorialButton()); }

bool GuiTrainingButton::ShowTutorialButton() const {
  if (levelSceneName.empty()) return true;
  std::shared_ptr<LevelData> record = Game::Get()->GetGameData()->GetLevelData(levelSceneName);
  // A level without a record hides the button; with 12 followers alive, a best of 12 shows it and
  // 11 hides it.
  return record && record->followerAlive == record->bestFollowerInGoal;
}

void GuiTrainingButton::ButtonClicked() {
  if (!sceneName.empty()) EventHandler::DispatchEvent(EVENT_GO_TO_TUTORIAL, sceneName);
}
