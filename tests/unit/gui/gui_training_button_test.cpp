// The training button: when its level's record lets it show, and where a press leads.
#include <memory>
#include <optional>

#include "game/core/game.h"
#include "game/core/level_data.h"
#include "game/gui/gui_training_button.h"
#include "gui_fixture.h"

namespace {

struct Rescued {
  int inGoal, alive;
};

class GuiTrainingButtonTest : public GuiFixture {
 protected:
  GuiTrainingButton* training = nullptr;

  // A button for the training world that depends on "Level-1-1", whose record (if any) has
  // `rescued` as its best and its last run's followers.
  void BuildButton(const char* levelSceneName, std::optional<Rescued> rescued, const char* sceneName = "Training") {
    GameData* store = Game::Get()->GetGameData();
    store->DeletePlayData();
    if (rescued) {
      auto record = std::make_shared<LevelData>();
      record->name = "Level-1-1";
      record->bestFollowerInGoal = rescued->inGoal;
      record->followerAlive = rescued->alive;
      store->SetLevelData("Level-1-1", record);
    }
    glow::SceneObject* holder = world.Make("Training");
    training = holder->AddComponent<GuiTrainingButton>();
    training->sceneName = sceneName;
    training->levelSceneName = levelSceneName;
    training->button = world.Make("Button", holder);
    world.Step();
  }
};

TEST_F(GuiTrainingButtonTest, ShowsOnceItsLevelWasFinishedWithEveryFollowerRescued) {
  const struct {
    const char* level;
    std::optional<Rescued> rescued;
    const char* sceneName;
    bool shown;
  } cases[] = {
      {"Level-1-1", Rescued{9, 10}, "Training", false},
      {"Level-1-1", Rescued{10, 10}, "Training", true},
      {"Level-1-1", std::nullopt, "Training", false},  // never finished
      {"", std::nullopt, "Training", true},           // depends on no level
      {"", std::nullopt, "", false},                  // leads nowhere
  };
  for (const auto& c : cases) {
    BuildButton(c.level, c.rescued, c.sceneName);
    EXPECT_EQ(training->button->activeSelf(), c.shown) << c.level << " " << c.sceneName;
  }
}

TEST_F(GuiTrainingButtonTest, APressAsksForTheTrainingWorld) {
  BuildButton("", std::nullopt);
  training->ButtonClicked();
  EXPECT_EQ(LastPayload(GuiTrainingButton::EVENT_GO_TO_TUTORIAL), "\"Training\"");
}

}  // namespace
