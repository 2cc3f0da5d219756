// The training world's animated scenes: when the lessons offer their skip button, how the
// outro books the training run, which ending it picks and where each scene leads.
#include "cinematics_fixture.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/render/material.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "game/cinematics/intro_tutorial.h"
#include "game/cinematics/outro_tutorial.h"
#include "game/cinematics/tutorial.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "support/test_world.h"

namespace {

// Checks what the lessons and the outro make of a stored training run. TrainingRun writes the run
// into the store, and must do so before the scene's object is made and stepped, because the skip
// offer, the booking and the ending are decided by then. Leaving goes by events: the skip button
// brings the announcement, and the end of the fade or of the skip animation brings the next scene.
// Cases in a loop call SetUp again to start from an empty store and report.
class TutorialScenesTest : public CinematicsFixture {
 protected:
  static std::string LastLoad() { return glow::test::SceneAskedFor(); }
  // One controller serves several scenes. It never leaves its idle state, so the tests read the
  // integers that a scene sets and report finished animations themselves.
  glow::Animator* MakeAnimator(glow::SceneObject* o) {
    auto* animator = o->AddComponent<glow::Animator>();
    std::string error;
    animator->SetController(glow::ParseAnimController(
        R"({"parameters": {"animation": "int", "littlePlayer": "int"}, "default": "Idle", "states": {"Idle": {}}})",
        "tutorial-test", error));
    return animator;
  }
  // The training run just finished, as the level controller writes it.
  void TrainingRun(int inGoal, int alive, int bestBefore, bool firstTime) {
    auto run = std::make_shared<LevelData>();
    run->name = "T-1";
    run->followerInGoal = inGoal;
    run->followerAlive = alive;
    // alive must be above 0, since it is the divisor. The casts keep the fraction: 2 of 3 gives
    // about 66.7.
    run->percentFinished = 100.0f * static_cast<float>(inGoal) / static_cast<float>(alive);
    run->bestFollowerInGoal = bestBefore;
    run->firstTimeBeaten = firstTime;
    // Marks the run as not yet booked; the outro is expected to clear this again.
    run->justBeaten = true;
    store->SetLevelData("T-1", run);
    store->SetCurrentLevel(std::string("T-1"));
    // This is where the outro should lead back to, whatever its own scene name says.
    store->SetCurrentOverworld(std::string("Overworld-2"));
  }
  OutroTutorial* BuildOutro() {
    glow::SceneObject* o = world.Make("Outro");
    glow::Animator* animator = MakeAnimator(o);
    auto* outro = o->AddComponent<OutroTutorial>();
    outro->animator = animator;
    // The outro books the run and picks its ending during this step, so the store must be ready
    // before the call.
    world.Step();
    return outro;
  }
};

TEST_F(TutorialScenesTest, TheLessonBeforeALevelOffersItsSkipOnlyOnceTheLevelWasPlayed) {
  for (bool played : {false, true}) {
    SetUp();
    // In the first round the store has no record of the level, which alone makes the difference.
    if (played) TrainingRun(3, 3, 3, false);
    auto* lesson = world.Make("Lesson")->AddComponent<IntroTutorial>();
    lesson->sceneName = "T-1";
    world.Step();
    EXPECT_EQ(Count(IntroTutorial::EVENT_ALREADY_PLAYED), played ? 1 : 0) << "played " << played;
  }
}

TEST_F(TutorialScenesTest, TheLessonLeavesByTheFadeItAsksForAndLoadsItsNextScene) {
  auto* lesson = world.Make("Lesson")->AddComponent<IntroTutorial>();
  lesson->sceneName = "T-1";
  world.Step();
  EventHandler::DispatchEvent("GuiEventSkipButtonPressed");
  // So far this is only the announcement; the scene is requested after the fade event below.
  EXPECT_EQ(Count(IntroTutorial::EVENT_LOAD_SCENE), 1);
  EventHandler::DispatchEvent("GuiEventFadeToBlack");
  world.Step();
  EXPECT_EQ(LastLoad(), "T-1");
}

TEST_F(TutorialScenesTest, TheOutroBooksTheRunPicksItsEndingAndOffersTheSkipOnlyWithoutANewBest) {
  // Ending 1 needs everyone alive in the goal, 3 of 3. The best is the larger of old and new: 1
  // rescued after a best of 2 leaves 2. The skip is offered when the run is neither a first finish
  // nor better than the old best, so 2 against 2 gets it. Achievements are reported once in every
  // case.
  const struct {
    const char* name;
    int inGoal, alive, bestBefore;
    bool firstTime;
    int ending, best, skips, achievementReports;
  } cases[] = {
      {"first finish, all rescued", 3, 3, 0, true, 1, 3, 0, 1},
      {"first finish, one left behind", 2, 3, 0, true, 0, 2, 0, 1},
      {"a better replay", 3, 3, 2, false, 1, 3, 0, 1},
      {"a replay no better", 2, 3, 2, false, 0, 2, 1, 1},
      {"a worse replay", 1, 3, 2, false, 0, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    TrainingRun(c.inGoal, c.alive, c.bestBefore, c.firstTime);
    OutroTutorial* outro = BuildOutro();
    EXPECT_EQ(outro->animator->GetInteger("animation"), c.ending) << c.name;
    EXPECT_EQ(Count(OutroTutorial::EVENT_ALREADY_PLAYED), c.skips) << c.name;
    EXPECT_EQ(Count("SocialServiceHandleLevelAchievements"), c.achievementReports) << c.name;
    // Saved at once, before any skip: a new process reads the booked record.
    GameData reread(store->folder());
    auto record = reread.GetLevelData(std::string("T-1"));
    // The lines below look into the record, so the test has to stop here if there is none.
    ASSERT_TRUE(record) << c.name;
    EXPECT_EQ(record->bestFollowerInGoal, c.best) << c.name;
    EXPECT_FALSE(record->firstTimeBeaten) << c.name;
    // The run was stored with this flag set, so false shows that the booked state was written and
    // not the raw run.
    EXPECT_FALSE(record->justBeaten) << c.name;
  }
}

TEST_F(TutorialScenesTest, TheOutroGoesBackToTheOverworldThePlayerCameFrom) {
  TrainingRun(3, 3, 0, true);
  BuildOutro()->sceneName = "Overworld-1";  // the editor's scene name does not decide
  EventHandler::DispatchEvent("GuiEventSkipButtonPressed");
  EXPECT_EQ(Count(OutroTutorial::EVENT_LOAD_SCENE), 1);
  EventHandler::DispatchEvent("GuiEventFadeToBlack");
  world.Step();
  // The name comes from the current overworld that TrainingRun stored.
  EXPECT_EQ(LastLoad(), "Overworld-2");
}

TEST_F(TutorialScenesTest, TheOutroOpenedWithoutATrainingRunBooksNothingAndLetsThePlayerSkip) {
  // SetUp left the store empty and no run was written, so the outro has nothing to judge and keeps
  // ending 0.
  OutroTutorial* outro = BuildOutro();
  EXPECT_EQ(outro->animator->GetInteger("animation"), 0);
  EXPECT_EQ(Count("SocialServiceHandleLevelAchievements"), 0);
  EXPECT_EQ(Count(OutroTutorial::EVENT_ALREADY_PLAYED), 1);
  // Just opening the outro must not create saved data.
  EXPECT_FALSE(store->HasPlayData());
}

TEST_F(TutorialScenesTest, TheScrollingLessonSkipsThroughItsSkipAnimationAndScrollsItsBackground) {
  TrainingRun(3, 3, 3, false);
  glow::SceneObject* o = world.Make("Lesson");
  glow::Animator* animator = MakeAnimator(o);
  auto* lesson = o->AddComponent<Tutorial>();
  lesson->animator = animator;
  lesson->sceneName = "Training-2";
  // The two names do different jobs: the record of T-1 decides about the skip offer, and
  // Training-2 is loaded on leaving.
  lesson->levelName = "T-1";
  lesson->backgroundMaterial = glow::MakeMaterial(glow::Effect::Sprite);
  // Starting values other than 0 show which part is kept: x stays at 0.3, while y drops its 0.7
  // and starts afresh.
  lesson->backgroundMaterial->SetTextureOffset("_MainTex", {0.3f, 0.7f});
  world.Step();
  EXPECT_EQ(Count(Tutorial::EVENT_ALREADY_PLAYED), 1);
  world.StepSeconds(2);
  const glow::Vec2 offset = lesson->backgroundMaterial->GetTextureOffset("_MainTex");
  EXPECT_FLOAT_EQ(offset.x, 0.3f);  // only the vertical offset scrolls, from 0
  // Two seconds at -0.25 a second give -0.5. The tolerance equals 0.12 seconds of scrolling, room
  // for the single step taken earlier.
  EXPECT_NEAR(offset.y, -0.25f * 2, 0.03f);

  EventHandler::DispatchEvent("GuiEventSkipButtonPressed");
  // Here the skip plays an animation of its own. No fade event is sent in this test: reporting
  // that animation as done is what leads to the load.
  EXPECT_EQ(animator->GetInteger("animation"), 1);
  EXPECT_EQ(Count(Tutorial::EVENT_LOAD_SCENE), 1);
  lesson->SkipAnimationDone();
  world.Step();
  EXPECT_EQ(LastLoad(), "Training-2");
}

}  // namespace
