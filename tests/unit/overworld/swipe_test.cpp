// The swipe hint: it shows once the creature has rested in its zone long enough, under its
// conditions, and hides when the creature leaves or goes in.
#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/physics/contact.h"
#include "game/overworld/overworld_level_chooser.h"
#include "game/overworld/swipe.h"
#include "overworld_fixture.h"

namespace {

// Sends trigger calls to a swipe hint, lets time pass and reads its flags and animator values.
// Entering starts the wait if the hint's conditions hold; leaving the zone or going into a level
// ends the hint. The contacts are blank, since the hint does not need to know who touched it.
class SwipeTest : public OverworldFixture {
 protected:
  Swipe* Hint(bool afterTraining = false) {
    world.scene().BeginBuild();
    glow::SceneObject* o = world.Make("Swipe");
    auto* animator = o->AddComponent<glow::Animator>();
    std::string error;
    animator->SetController(glow::ParseAnimController(
        R"({"parameters": {"state": "int", "enable": "int"}, "default": "Idle", "states": {"Idle": {}}})", "swipe-test", error));
    auto* hint = o->AddComponent<Swipe>();
    hint->animator = animator;
    hint->notTouchingInterval = 3;
    hint->showAfterTraining = afterTraining;
    hint->tutorialSceneName = "T-1";
    hint->levelSceneName = "Level-1-1";
    world.scene().EndBuild();
    world.Step();
    return hint;
  }
  static int Enable(Swipe* s) { return s->animator->GetInteger("enable"); }
};

TEST_F(SwipeTest, ShowsAfterTheCreatureRestedInItsZoneAndHidesWhenItLeaves) {
  Swipe* hint = Hint();
  hint->OnTriggerEnter(glow::Contact{});
  // 2.8 seconds is just under the interval of 3 and the further 0.4 brings it to 3.2, so the hint
  // must appear between the two checks.
  world.StepSeconds(2.8f);
  EXPECT_FALSE(hint->isActive);
  world.StepSeconds(0.4f);
  EXPECT_TRUE(hint->isActive);
  EXPECT_EQ(Enable(hint), Swipe::SHOW);
  hint->OnTriggerExit(glow::Contact{});
  EXPECT_FALSE(hint->isActive);
  EXPECT_EQ(Enable(hint), Swipe::HIDE);
}

TEST_F(SwipeTest, AfterTrainingItWaitsForAFinishedTutorialAndAnUnplayedLevel) {
  Swipe* hint = Hint(true);
  EXPECT_EQ(hint->animator->GetInteger("state"), 1);
  hint->OnTriggerEnter(glow::Contact{});
  EXPECT_FALSE(hint->isTouching);  // no tutorial record yet
  auto tutorial = Record("T-1", 10, 10, 100, 0);
  tutorial->bestFollowerInGoal = 10;
  // The refused entry left no trace, so the creature has to enter again after the record is
  // written. Level-1-1 has no record, which meets the other condition.
  hint->OnTriggerEnter(glow::Contact{});
  EXPECT_TRUE(hint->isTouching);
  world.StepSeconds(3.2f);
  EXPECT_TRUE(hint->isActive);
  // Going in hides the hint without any trigger exit.
  EventHandler::DispatchEvent(OverworldLevelChooser::EVENT_GO_IN);
  EXPECT_FALSE(hint->isActive);
}

}  // namespace
