// The training level's guidance: the order in which the hand's hints come, and the words that
// light up once the player has been there in the right light.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/physics/contact.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "game/camera/camera_focus_point.h"
#include "game/cinematics/tutorial_check_point.h"
#include "game/cinematics/tutorial_hand.h"
#include "game/cinematics/tutorial_text.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/level/follower.h"
#include "game/level/player.h"
#include "support/test_world.h"

namespace {

// Leads a player through the training hints without a real level. The fixture builds a hand with a
// camera focus point and an object tagged as the player. Time passes through StepSeconds, bus
// events stand for the player's light and for followers, and touches are handed straight to
// OnTriggerEnter. The hand's progress shows in two places: the animator's integer names the hint
// now on screen, while the check point index remembers how far the guidance has come.
class TutorialGuidanceTest : public ::testing::Test {
 protected:
  glow::test::TestWorld world;
  TutorialHand* hand = nullptr;
  glow::SceneObject* player = nullptr;

  void SetUp() override {
    // Some tests call SetUp again for each case. The bus is cleared before the new hand is made,
    // so its own registrations survive while hands from earlier cases no longer hear events.
    EventHandler::Clear();
    glow::Report().Clear();
    glow::SceneObject* o = world.Make("Hand");
    auto* animator = o->AddComponent<glow::Animator>();
    std::string error;
    animator->SetController(glow::ParseAnimController(
        R"({"parameters": {"animation": "int"}, "default": "Idle", "states": {"Idle": {}}})", "hand-test", error));
    hand = o->AddComponent<TutorialHand>();
    hand->animator = animator;
    hand->followFocusPoint = world.Make("Focus", o)->AddComponent<CameraFocusPoint>();
    player = world.Make("Creature");
    player->SetTag("Player");
    world.Step();
  }
  // 0 means that no hint is on screen; the index may be higher, as after a finished hint or at the
  // silent step.
  int Shown() const { return hand->animator->GetInteger("animation"); }
  static int Count(const std::string& name) {
    const auto& events = glow::Report().events;
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
  }
  // Only the other object is filled in; the rest of the contact keeps its defaults.
  glow::Contact Touch(glow::SceneObject* other) const {
    glow::Contact c;
    c.otherObject = other;
    return c;
  }
  static void NoEnergy() { EventHandler::DispatchEvent(Player::EVENT_NO_ENERGY, std::make_shared<Boolean>(true)); }
};

TEST_F(TutorialGuidanceTest, AStuckPlayerGetsTheFirstHintAfterTenSecondsAndTheCameraTurnsToTheHand) {
  // 9.8 and then 10.3 seconds lie on either side of the ten-second limit, with some room for the
  // length of a frame.
  world.StepSeconds(9.8f);
  EXPECT_EQ(Shown(), 0);
  world.StepSeconds(0.5f);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Count(CameraFocusPoint::EVENT_FOCUS), 1);
  // The test controller has just an idle state, so the end of the animation is reported by hand.
  // The hint disappears and the camera is let go, but the index stays at 1.
  hand->TutorialAnimationDone();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Count(CameraFocusPoint::EVENT_RESET_FOCUS), 1);
  EXPECT_EQ(hand->CurrentCheckPointIndex(), 1);
}

TEST_F(TutorialGuidanceTest, RunningOutOfLightShowsTheStationOnlyRightAfterTheFirstHint) {
  NoEnergy();  // before hint 1: nothing
  world.StepSeconds(1);
  EXPECT_EQ(hand->CurrentCheckPointIndex(), 0);

  // Together with the second above this makes 10.5 seconds, enough for the first hint.
  world.StepSeconds(9.5f);
  ASSERT_EQ(hand->CurrentCheckPointIndex(), 1);
  NoEnergy();
  // 0.4 seconds is still before the half-second delay is over; the next 0.2 go past it.
  world.StepSeconds(0.4f);
  EXPECT_EQ(Shown(), 1) << "half a second later, not at once";
  world.StepSeconds(0.2f);
  EXPECT_EQ(Shown(), 2);

  hand->OnCheckPoint(3);
  NoEnergy();  // after a later hint: nothing
  world.StepSeconds(1);
  EXPECT_EQ(hand->CurrentCheckPointIndex(), 3);
}

TEST_F(TutorialGuidanceTest, TheSilentStepLeadsToTheLastHintFiveSecondsLaterUnlessAFollowerComesFirst) {
  for (bool follower : {false, true}) {
    // Each round needs a hand that has not moved yet, since guidance does not go back from step 5.
    SetUp();
    glow::SceneObject* checkPoint = world.Make("CheckPoint");
    auto* point = checkPoint->AddComponent<TutorialCheckPoint>();
    point->tutorialHand = hand;
    point->checkPointIndex = 4;
    point->OnTriggerEnter(Touch(player));
    EXPECT_EQ(hand->CurrentCheckPointIndex(), 4);
    EXPECT_EQ(Shown(), 0) << "step 4 shows nothing";
    EXPECT_EQ(Count(CameraFocusPoint::EVENT_FOCUS), 0);
    if (follower) {
      world.StepSeconds(1);
      // The payload is the follower's new target. When that is the player, the last hint comes at
      // once instead of after the wait.
      EventHandler::DispatchEvent(Follower::EVENT_TARGET_CHANGED_TO, player);
      EXPECT_EQ(Shown(), 5);
    }
    // Without a follower this is 4.8 seconds into the wait and still silent; 0.4 more passes the
    // five seconds. With a follower it is already 5.8, and the hint shown stays the same.
    world.StepSeconds(4.8f);
    EXPECT_EQ(Shown(), follower ? 5 : 0);
    world.StepSeconds(0.4f);
    EXPECT_EQ(Shown(), 5);
  }
}

TEST_F(TutorialGuidanceTest, HintsOnlyMoveForwardAndCheckPointsAnswerOnlyThePlayer) {
  glow::SceneObject* checkPoint = world.Make("CheckPoint");
  auto* point = checkPoint->AddComponent<TutorialCheckPoint>();
  point->checkPointIndex = 3;
  point->OnTriggerEnter(Touch(player));  // no hand: nothing, and no crash
  point->tutorialHand = hand;
  glow::SceneObject* follower = world.Make("Follower");
  follower->SetTag("Follower");
  // The wrong tag: the touch must leave the index at 0, although the hand is now connected.
  point->OnTriggerEnter(Touch(follower));
  EXPECT_EQ(hand->CurrentCheckPointIndex(), 0);
  point->OnTriggerEnter(Touch(player));
  EXPECT_EQ(Shown(), 3);
  // Neither an earlier step nor the same one again may change the index.
  hand->OnCheckPoint(1);
  hand->OnCheckPoint(3);
  EXPECT_EQ(hand->CurrentCheckPointIndex(), 3);
  world.StepSeconds(11);  // the start hint never comes once past it
  // The one focus belongs to hint 3. A repeated hint 3 or a late start hint would have raised the
  // count.
  EXPECT_EQ(Count(CameraFocusPoint::EVENT_FOCUS), 1);
}

TEST_F(TutorialGuidanceTest, AWordLightsUpOnceTouchedInTheLightItAsksFor) {
  // lightOut and recharge say which events come before the touch; lit is the result expected from
  // the light at that moment.
  const struct {
    const char* name;
    bool checkLight, needsLight, lightOut, recharge;
    bool lit;
  } cases[] = {
      {"any light", false, false, true, false, true},
      {"needs light, has it", true, true, false, false, true},
      {"needs light, none", true, true, true, false, false},
      {"needs light, charged again", true, true, true, true, true},
      {"needs darkness, has light", true, false, false, false, false},
      {"needs darkness, none", true, false, true, false, true},
  };
  const glow::Color start{0.5f, 0.5f, 0.7f, 0.4f}, end{1, 0.9f, 0.7f, 1};
  for (const auto& c : cases) {
    SetUp();
    glow::SceneObject* o = world.Make("Word");
    auto* word = o->AddComponent<TutorialText>();
    word->text = o->AddComponent<glow::TextMesh>();
    word->startColor = start;
    word->endColor = end;
    word->checkLight = c.checkLight;
    word->needsLight = c.needsLight;
    world.Step();
    EXPECT_EQ(word->text->color, start) << c.name;
    if (c.lightOut) NoEnergy();
    // The end of charging counts as light regained, even though the light had run out just before.
    if (c.recharge) EventHandler::DispatchEvent(Player::EVENT_CHARGING, std::make_shared<Boolean>(false));
    word->OnTriggerEnter(Touch(player));
    // A tenth of a second is caught in the middle of the fade, where the colour matches neither
    // end.
    world.StepSeconds(0.1f);
    if (c.lit) {
      EXPECT_NE(word->text->color, start) << c.name;
      EXPECT_NE(word->text->color, end) << c.name << ": it eases, not jumps";
    }
    // The light comes back only after the touch. A word that missed its chance must not light up
    // now, and one already fading must still reach its end colour.
    if (c.lightOut && !c.recharge) EventHandler::DispatchEvent(Player::EVENT_CHARGING, std::make_shared<Boolean>(true));
    world.StepSeconds(3);
    EXPECT_EQ(word->text->color, c.lit ? end : start) << c.name << ": a missed touch stays missed until touched again";
  }
}

}  // namespace
