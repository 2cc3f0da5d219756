// Level entrances: the chain that opens them, the result of the run just played and how it
// is folded into the level's record, and going in.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/physics/box_volume.h"
#include "engine/render/text_mesh.h"
#include "game/core/boolean.h"
#include "game/overworld/overworld_level_chooser.h"
#include "overworld_fixture.h"

namespace {

// Follows an entrance from the stored record to its animation value, its events and the scene it
// asks for. JustPlayed prepares the store, Entrance builds the object, and a step lets it read
// what is there. The run's result is shown first and is folded into the best values only in
// LevelBeatenAnimationDone, so the old best must still be in the record until then. The tests call
// that and the other end-of-animation methods by hand, in the order the animations would.
class ChooserTest : public OverworldFixture {
 protected:
  // The record the level controller leaves after a run, and the store as the level left it.
  std::shared_ptr<LevelData> JustPlayed(const std::string& scene, int inGoal, int alive, int best, bool first) {
    // Starting with 100.0f keeps the division in floating point: 7 of 10 gives 70, where whole
    // numbers would give 0 for 7 / 10. `alive` must not be zero. The fixed 500 points are what the
    // points tests set against a best of 300.
    auto r = Record(scene, inGoal, alive, 100.0f * inGoal / alive, 500);
    r->bestFollowerInGoal = best;
    r->firstTimeBeaten = first;
    r->justBeaten = true;
    store->SetCurrentLevel(scene);
    return r;
  }
};

TEST_F(ChooserTest, TheResultComparesTheRunWithTheBest) {
  // The order of the checks matters in two cases. 10 of 10 against 7 is also an improvement but
  // must count as CLEAR, and 0 against 0 is also equal but must count as MISS.
  const struct { int inGoal, alive, best, result; } cases[] = {
      {7, 10, 0, OverworldLevelChooser::IMPROVEMENT}, {10, 10, 7, OverworldLevelChooser::CLEAR},
      {5, 10, 7, OverworldLevelChooser::LOWER},       {7, 10, 7, OverworldLevelChooser::EQUAL},
      {0, 10, 0, OverworldLevelChooser::MISS},
  };
  for (const auto& c : cases) {
    // Clears the report too, so that exactly one EVENT_LAST_BEATEN can be expected in each case.
    SetUp();
    JustPlayed("Level-1-1", c.inGoal, c.alive, c.best, c.best == 0);
    auto* e = Entrance("Level-1-1");
    world.Step();
    EXPECT_EQ(Ani(e), c.result) << c.inGoal << " of " << c.alive << " against " << c.best;
    EXPECT_EQ(Count(OverworldLevelChooser::EVENT_LAST_BEATEN), 1);
  }
}

TEST_F(ChooserTest, AFirstFinishOpensTheNextEntranceAndFoldsTheRunIntoTheBest) {
  auto r = JustPlayed("Level-1-1", 7, 10, 0, true);
  auto* first = Entrance("Level-1-1");
  auto* second = Entrance("Level-1-2", first);
  auto* third = Entrance("Level-1-3", second);
  world.Step();
  EXPECT_EQ(first->levelPercentUiText->text, "");  // shown by the result animation
  EXPECT_EQ(Ani(second), OverworldLevelChooser::ACTIVE);  // its predecessor has a record now
  // The chain opens one link at a time: Level-1-2 has no record, so the entrance after it stays
  // shut.
  EXPECT_EQ(Ani(third), OverworldLevelChooser::INACTIVE);

  first->SwitchPercentageText();
  EXPECT_EQ(first->levelPercentUiText->text, "70%");
  first->SwitchPercentageTextBack();  // the animation shows the old best before it ends
  first->LevelBeatenAnimationDone();
  // The label ends on the new best, not on the 0% the record held before the fold.
  EXPECT_EQ(first->levelPercentUiText->text, "70%");
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_FIRST_TIME_BEATEN), 1);
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_PREV_FIRST_TIME_BEATEN), 1);
  EXPECT_EQ(Ani(second), OverworldLevelChooser::ACTIVATE);
  // The creature arriving while the entrance opens must not cut the opening short.
  EXPECT_FALSE(second->GetComponent<glow::BoxVolume>()->enabled());
  EXPECT_EQ(r->bestFollowerInGoal, 7);
  EXPECT_FLOAT_EQ(r->bestPercentFinished, 70);
  EXPECT_FALSE(r->firstTimeBeaten);
  EXPECT_FALSE(r->justBeaten);
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_LEVEL_DATA_UPDATED), 1);
  EXPECT_FALSE(first->clearStar->activeSelf());

  // Only the increase is checked, because the first entrance may already have sent this event when
  // its own result ended.
  const int readyBefore = Count(OverworldLevelChooser::EVENT_ACTIVATION_DONE);
  second->ActivatingDone();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_ACTIVATION_DONE), readyBefore + 1);
  EXPECT_TRUE(second->GetComponent<glow::BoxVolume>()->enabled());
}

TEST_F(ChooserTest, SignedOutARicherRunShowsItsGainButKeepsTheBestPoints) {
  // The run is worse in followers, 5 against 7, but richer in points, 500 against 300, so the two
  // bests are judged separately.
  auto r = JustPlayed("Level-1-1", 5, 10, 7, false);
  r->bestPoints = 300;
  auto* e = Entrance("Level-1-1");
  world.Step();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_ADD_POINTS), 1);
  EXPECT_EQ(Ani(e), OverworldLevelChooser::LOWER);
  e->LevelBeatenAnimationDone();
  // Signed out, the run's own points also fall back to 300, not just the best.
  EXPECT_FLOAT_EQ(r->points, 300);
  EXPECT_FLOAT_EQ(r->bestPoints, 300);
  EXPECT_EQ(r->bestFollowerInGoal, 7);
  EXPECT_EQ(Count("SocialServiceReportScore"), 0);
}

TEST_F(ChooserTest, SignedInARicherRunRaisesTheBestPointsAndIsReported) {
  auto r = JustPlayed("Level-1-1", 10, 10, 7, false);
  r->bestPoints = 300;
  auto* e = Entrance("Level-1-1");
  world.Step();
  // Sign-in has to come before the fold, which is where it is decided whether 500 may replace 300
  // and be reported.
  EventHandler::DispatchEvent("SocialServiceLoggedIn");
  e->LevelBeatenAnimationDone();
  EXPECT_FLOAT_EQ(r->bestPoints, 500);
  EXPECT_EQ(Count("SocialServiceReportScore"), 1);
  EXPECT_EQ(Count("SocialServiceHandleLevelAchievements"), 1);
  EXPECT_TRUE(e->clearStar->activeSelf());
}

TEST_F(ChooserTest, ALevelLeftByTimeOutShowsNoResultAndKeepsItsRecord) {
  auto r = JustPlayed("Level-1-1", 9, 10, 7, false);
  // Set before the entrance first runs. Nine against seven would otherwise be an improvement; here
  // it is neither shown nor folded, and the activation event is sent at once because no result
  // animation will end to send it.
  store->SetLevelTimeOut(true);
  auto* e = Entrance("Level-1-1");
  world.Step();
  EXPECT_EQ(Ani(e), OverworldLevelChooser::ACTIVE);
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_ACTIVATION_DONE), 1);
  EXPECT_EQ(r->bestFollowerInGoal, 7);
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_LEVEL_DATA_UPDATED), 0);
}

TEST_F(ChooserTest, EveryEntranceReportsItsRecordAtTheEndOfItsSecondFrame) {
  Record("Level-1-1", 3, 10, 30, 0);
  Entrance("Level-1-1");
  Entrance("Level-1-2");
  world.Step();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_LEVEL_DATA_FOUND), 0);
  world.Step();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_LEVEL_DATA_FOUND), 1);
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_LEVEL_DATA_NOT_FOUND), 1);
}

TEST_F(ChooserTest, AWorldButtonPressLocksGoingInUntilAPopupHasClosed) {
  auto* e = Entrance("Level-1-1");
  world.Step();
  // After this event a click on the entrance must do nothing, so that two scene changes cannot
  // compete. The hidden pop-up lifts the lock.
  EventHandler::DispatchEvent("GuiWorldChooserEventGoToWorld", std::string("Overworld-2"));
  e->GoInButtonClick();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_GO_IN), 0);
  EventHandler::DispatchEvent("GuiEventHidePopup", std::make_shared<Boolean>(true));
  e->GoInButtonClick();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_GO_IN), 1);
  EXPECT_EQ(Ani(e), OverworldLevelChooser::GO_IN);
  e->GoInDone();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_GO_IN_DONE), 1);
  // GoInDone alone does not change the scene; the load is asked for once the fade to black is
  // reported.
  EventHandler::DispatchEvent("GuiEventFadeToBlack", std::make_shared<Boolean>(true));
  world.Step();
  EXPECT_EQ(glow::test::SceneAskedFor(), "Level-1-1");
}

TEST_F(ChooserTest, AnUnfinishedTutorialIsEnteredInsteadWithoutTheGoInAnimation) {
  auto* e = Entrance("Level-1-1");
  e->tutorialSceneName = "Tutorial-1";
  e->tutorialLevelName = "T-1";
  auto tutorial = Record("T-1", 9, 10, 90, 0);
  // Set separately because Record fills in just the run's own figures. Nine of ten leaves the
  // tutorial unfinished, so it is entered in place of the level.
  tutorial->bestFollowerInGoal = 9;
  world.Step();
  e->GoInButtonClick();
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_GO_IN), 0);
  EXPECT_EQ(Count(OverworldLevelChooser::EVENT_GO_IN_DONE), 1);
  EventHandler::DispatchEvent("GuiEventFadeToBlack", std::make_shared<Boolean>(true));
  world.Step();
  EXPECT_EQ(glow::test::SceneAskedFor(), "Tutorial-1");
}

}  // namespace
