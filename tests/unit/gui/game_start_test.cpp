// The title: where the start button leads, a single start, and the back key.
#include <SDL2/SDL_keycode.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "game/core/game.h"
#include "game/gui/game_start.h"
#include "gui_fixture.h"

namespace {

// Presses the back key on one chosen frame.
class BackKeyOnFrame : public glow::InputSource {
 public:
  explicit BackKeyOnFrame(int frame) : frame_(frame) {}
  void Poll(glow::Input& input) override {
    // The count goes up in this condition only, so the else branch compares the same frame's
    // number. With frame 4 the key goes down on the fourth poll and up on the fifth.
    if (++polled_ == frame_) input.KeyDown(SDLK_ESCAPE);
    else if (polled_ == frame_ + 1) input.KeyUp(SDLK_ESCAPE);
  }

 private:
  int frame_, polled_ = 0;
};

class GameStartTest : public GuiFixture {
 protected:
  GameStart* title = nullptr;

  // The title is added before Build runs the first frame, so both it and the GUI are there from
  // that frame on.
  void BuildTitle() {
    title = world.Make("Title")->AddComponent<GameStart>();
    Build();
  }
  // Plays the start as the player and the games service would, up to the scene change.
  std::string StartTheGame() {
    // No games service and no animation clips run here, so the service's answer and the end of the
    // fade are both given by hand. The order matters: the fade starts only after the answer, and
    // the scene is asked for only after the fade.
    gui->GameStartButtonPressed();
    EventHandler::DispatchEvent("SocialServiceDone");
    world.StepSeconds(0.5f);
    EXPECT_EQ(Param("fade"), Gui::FADE_TO_BLACK_DOWN);
    gui->FadedToBlack();
    world.Step();
    return glow::test::SceneAskedFor();
  }
};

TEST_F(GameStartTest, AFirstStartLeadsToTheIntro) {
  BuildTitle();
  EXPECT_EQ(StartTheGame(), "Intro");
  EXPECT_EQ(CountEvents("SocialServiceLoginOnStart"), 1);
  EXPECT_EQ(CountEvents(GameStart::EVENT_GAME_STARTED), 1);
}

TEST_F(GameStartTest, ASavedGameLeadsToTheOverworldStoredAsCurrent) {
  GameData* store = Game::Get()->GetGameData();
  store->SetCurrentOverworld(std::string("Overworld-2"));
  ASSERT_TRUE(store->Save());
  BuildTitle();
  EXPECT_EQ(StartTheGame(), "Overworld-2");
}

TEST_F(GameStartTest, AfterTheResetTheStartLeadsToTheIntroAgain) {
  GameData* store = Game::Get()->GetGameData();
  store->SetCurrentOverworld(std::string("Overworld-1"));
  ASSERT_TRUE(store->Save());
  BuildTitle();
  gui->GameResetButtonPressed();
  gui->PopupResetButtonPressed();
  gui->PopupCloseButtonPressed();
  // The pop-up keeps the title's buttons locked until its closing animation is done; without this
  // call the start press would be ignored.
  gui->PopupAnimationDone();
  EXPECT_EQ(StartTheGame(), "Intro");
}

TEST_F(GameStartTest, ASecondPressOfTheStartButtonIsIgnored) {
  BuildTitle();
  // Calls the title's handler directly, because the GUI hides its start button after one press.
  // This way the title's own guard is what stops the second login.
  title->GuiEventGameStartButtonPressed();
  title->GuiEventGameStartButtonPressed();
  EXPECT_EQ(CountEvents("SocialServiceLoginOnStart"), 1);
}

TEST_F(GameStartTest, TheBackKeyQuitsAtOnceEvenDuringTheFade) {
  // Build runs frame 1 and the first Step(2) runs frames 2 and 3, so the key goes down in the
  // first frame of the second Step(2).
  world.engine.SetInputSource(std::make_unique<BackKeyOnFrame>(4));
  BuildTitle();
  gui->GameStartButtonPressed();
  EventHandler::DispatchEvent("SocialServiceDone");
  world.Step(2);
  EXPECT_FALSE(world.engine.quitRequested());
  world.Step(2);
  EXPECT_TRUE(world.engine.quitRequested());
}

TEST_F(GameStartTest, TheQuitButtonQuitsOnTheNextFrame) {
  BuildTitle();
  gui->QuitButtonPressed();
  EXPECT_FALSE(world.engine.quitRequested());
  world.Step();
  EXPECT_TRUE(world.engine.quitRequested());
}

TEST_F(GameStartTest, TheMusicFadesOutOverTenFramesOnceStarted) {
  BuildTitle();
  title->audioSource = title->object()->AddComponent<glow::AudioSource>();
  title->GuiEventGameStartButtonPressed();
  // The volume drops by a tenth each frame: five frames leave 0.5. Six more make eleven, one past
  // the end, and the volume must stay at 0.
  world.Step(5);
  EXPECT_NEAR(title->audioSource->volume, 0.5f, 1e-4f);
  world.Step(6);
  EXPECT_FLOAT_EQ(title->audioSource->volume, 0);
}

}  // namespace
