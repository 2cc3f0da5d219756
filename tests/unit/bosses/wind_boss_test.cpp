// The wind boss's script: its turning part following the creature below it, the followers its
// animations release gathered in the counting volume at once, three hurts, and the exit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_volume.h"
#include "game/bosses/wind_boss.h"
#include "game/bosses/wind_boss_follower_counter.h"
#include "unit/bosses/boss_parts.h"

namespace boss_test {
namespace {

// The boss hangs at y = 10 with the creature below it at y = -10. The counting volume is a
// separate object at x = 20, tied to the boss through its counter component, so tests gather
// followers by moving them there and read the outcome from the number of camera flights and the
// boss's stage.
class WindBossTest : public ::testing::Test {
 protected:
  WindBossTest() {
    player = world.MakeLitPlayer({0, -10, 0});
    glow::SceneObject* b = world.Make("WindBoss");
    b->transform().SetPosition({0, 10, 0});
    boss = b->AddComponent<WindBoss>();
    boss->followerBoss = world.Make("Turner", b);
    boss->bossFocusPoint = ReportingPoint(world, "BossFocus", b);
    boss->bossTriggerFocusPoint = ReportingPoint(world, "SwitchFocus", b);
    boss->exitFocusPoint = ReportingPoint(world, "ExitFocus", b);
    boss->bossTrigger = world.Make("BossSwitch")->AddComponent<Trigger>();
    boss->bossTrigger->receiver = b;
    boss->exitTrigger = LoggedExit(world);
    boss->followerTemplate = StillFollower(world);
    glow::SceneObject* c = world.Make("Counter");
    c->transform().SetPosition({20, 0, 0});
    auto* box = c->AddComponent<glow::BoxVolume>();
    box->isTrigger = true;
    box->size = {4, 4};
    c->AddComponent<WindBossFollowerCounter>()->windBoss = boss;
    world.Step();
  }
  void Message(const char* m) { Tell(boss, m); }
  // Stands for the camera's arrival and lets the stage's scene finish, which moves the script on
  // by one stage.
  void Shown(float seconds = 5.5f) {
    Message("Focused");
    world.StepSeconds(seconds);
  }
  // What the release animations do: their events let followers go.
  void Release(int n) { boss->SpanFollower(n); world.Step(2); }
  // The template is left out, so only copies count.
  std::vector<Follower*> Released() {
    std::vector<Follower*> out;
    for (Follower* f : world.scene().FindComponents<Follower>())
      if (f->object() != boss->followerTemplate.object.get()) out.push_back(f);
    return out;
  }
  // Moves just the given followers; those already in the volume stay there and still count towards
  // the gathering.
  void Gather(const std::vector<Follower*>& fs) {
    for (Follower* f : fs) f->transform().SetPosition({20, 0, 0});
    world.Step(2);
  }
  float TurnerAngle() const { return boss->followerBoss->transform().angle(); }

  follower_test::FollowerWorld world;
  Player* player;
  WindBoss* boss;
};

TEST_F(WindBossTest, ThreeGatheringsThreeHurtsAndTheExit) {
  Message("MakeActive");
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 1);
  Shown();  // 0 -> 1, the opening show
  Release(2);
  Shown();  // 1 -> 2, the switch shown as used
  EXPECT_FALSE(boss->bossTrigger->IsTriggerable());
  Release(2);
  // The turning speed rises by 0.03 with each hurt.
  const float speeds[] = {0.3f, 0.33f, 0.36f};
  for (int round = 0; round < 3; ++round) {
    EXPECT_FLOAT_EQ(boss->GetRotationSpeed(), speeds[round]);
    std::vector<Follower*> out = Released();
    // Four new followers come each round and the old ones remain, so 4, 8 and then 12 must be
    // gathered.
    ASSERT_EQ(static_cast<int>(out.size()), 4 * (round + 1)) << "every follower released so far counts";
    // Clears the volume, so that no follower from the round before is already inside.
    for (Follower* f : out) f->transform().SetPosition({-20, 0, 0});
    world.Step(2);
    const int focusBefore = world.Count(CameraFocusPoint::EVENT_FOCUS);
    Gather({out.begin(), out.end() - 1});
    EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), focusBefore) << "one is still missing";
    // In the first round three of four are in, then one leaves as the fourth enters. All four have
    // been inside by now, but only three are there together, so nothing may happen yet.
    out.front()->transform().SetPosition({-20, 0, 0});  // one drifts out as the last comes in
    Gather({out.back()});
    EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), focusBefore);
    Gather({out.front()});
    EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), focusBefore + 1) << "all of them in at once";
    Shown();  // 2 -> 3, 5 -> 6, 7 -> 8
    // Only the first round has this extra stage; later rounds go straight from the gathering to a
    // switch that can be pushed.
    if (round == 0) Shown();  // 3 -> 4: the camera on the switch as it is armed
    EXPECT_TRUE(boss->bossTrigger->IsTriggerable());
    Message("MakeActive");  // the push hurts the boss
    Shown();  // 4 -> 5, 6 -> 7, 8 -> 9
    // The third hurt is the last, so no further followers are released.
    if (round < 2) {  // the round's two release animations
      Release(2);
      Release(2);
    }
  }
  EXPECT_EQ(boss->GetStage(), 9);
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive"}));
  // The exit opens only with this scene, which takes the stage from 9 to 10.
  Shown();
  EXPECT_EQ(boss->GetStage(), 10);
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive", "Exit:MakeActive"}));
}

TEST_F(WindBossTest, TheTurningPartFollowsTheCreatureOnlyBelowIt) {
  Message("MakeActive");
  Shown();
  player->transform().SetPosition({10, 0, 0});  // below and to the right
  // The part turns slowly, so it gets a long time to settle before its angle is read.
  world.StepSeconds(20);
  // The creature is 10 to the right of the boss and 10 below it, which makes 45 degrees, with 3
  // allowed either way.
  EXPECT_NEAR(TurnerAngle(), std::atan2(10.0f, 10.0f) * glow::kRadToDeg, 3) << "its underside points at the creature";
  // At y = 30 it is 20 above the boss, where it is no longer followed.
  player->transform().SetPosition({0, 30, 0});  // above it
  world.StepSeconds(30);
  EXPECT_NEAR(TurnerAngle(), 0, 3) << "back to its rest";
}

TEST_F(WindBossTest, PushesOutOfTurnDoNothing) {
  Message("MakeActive");
  Shown();
  Release(2);
  // At stage 1 the opening show has played, and at stage 2 the switch has been shown but the
  // followers are not gathered. A push must start no camera flight in either; the scene at the end
  // of the loop leads on to the next stage.
  for (int stage : {1, 2}) {
    ASSERT_EQ(boss->GetStage(), stage);
    const int focus = world.Count(CameraFocusPoint::EVENT_FOCUS);
    Message("MakeActive");
    EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), focus) << "stage " << stage;
    Shown();
  }
}

}  // namespace
}  // namespace boss_test
