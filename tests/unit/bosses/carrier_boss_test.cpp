// The carrier boss's script: the stage count of its two switches' messages, each stage's scene
// once the camera shows it (the mouth, the releases and the mother's quicker trips), pushes
// at the wrong moment, and the end with the exit opened for good.
#include <gtest/gtest.h>

#include "engine/physics/edge_volume.h"
#include "game/bosses/carrier_boss.h"
#include "unit/bosses/boss_parts.h"

namespace boss_test {
namespace {

class CarrierBossTest : public ::testing::Test {
 protected:
  CarrierBossTest() {
    glow::SceneObject* m = world.Make("Mother");
    auto* path = m->AddComponent<glow::EdgeVolume>();
    path->points = {{-10, 0}, {10, 0}};
    path->SetEnabled(false);
    mother = m->AddComponent<Carrier>();
    mother->path = path;
    mother->driver = world.Make("Driver", m);
    mother->maxRoundTripTime = 30;

    glow::SceneObject* b = world.Make("CarrierBoss");
    boss = b->AddComponent<CarrierBoss>();
    boss->mother = mother;
    boss->motherTrigger = Switch("MotherSwitch");
    boss->motherAutoTrigger = Switch("AutoSwitch");
    boss->motherFocusPoint = ReportingPoint(world, "MotherFocus", b);
    boss->exitFocusPoint = ReportingPoint(world, "ExitFocus", b);
    boss->exitTrigger = LoggedExit(world);
    boss->followerTemplate = StillFollower(world);
    boss->spawnPoint = world.Make("Spawn");
    boss->spawnPoint->transform().SetPosition({3, 2, 0});
    boss->followerTarget = world.Make("Home");
    world.Step();
  }
  Trigger* Switch(const char* name) {
    auto* t = world.Make(name)->AddComponent<Trigger>();
    t->receiver = boss->object();
    return t;
  }
  void Push() { Tell(boss, "MakeActive"); }
  // The camera has arrived: the stage's scene plays out.
  void Shown(float seconds = 5) {
    Tell(boss, "Focused");
    world.StepSeconds(seconds);
  }
  int LiveFollowers() { return static_cast<int>(world.scene().FindComponents<Follower>().size()); }

  follower_test::FollowerWorld world;
  Carrier* mother;
  CarrierBoss* boss;
};

TEST_F(CarrierBossTest, FourPushesThreeReleasesQuickerTripsAndTheExit) {
  world.StepSeconds(1.2f);
  EXPECT_TRUE(mother->IsWaiting()) << "she stands with her mouth open from the start";
  EXPECT_FALSE(boss->motherAutoTrigger->IsTriggerable()) << "the auto-switch is locked until she travels";
  Tell(boss, "MakeInactive");  // the start states
  Tell(boss, "MakeInactive");
  EXPECT_EQ(boss->GetStage(), -1);
  Push();
  Push();
  EXPECT_EQ(boss->GetStage(), 1);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 1);
  Shown(2.5f);
  EXPECT_EQ(boss->GetStage(), 2);

  const float trips[] = {24, 20, 16};
  for (int round = 0; round < 3; ++round) {
    Push();  // the creature pushes the switch on her back
    EXPECT_EQ(boss->GetStage(), 3 + 4 * round);
    Push();  // a second push while the camera flies changes nothing
    EXPECT_EQ(boss->GetStage(), 3 + 4 * round);
    Shown();
    EXPECT_EQ(LiveFollowers(), 3 * (round + 1)) << "three followers each release";
    EXPECT_FLOAT_EQ(mother->maxRoundTripTime, trips[round]);
    EXPECT_FALSE(mother->IsWaiting()) << "she sets off";
    Push();  // the auto-switch on her way
    EXPECT_TRUE(mother->IsWaiting()) << "and stops her";
    Shown(2.5f);
    EXPECT_EQ(boss->GetStage(), 6 + 4 * round);
  }
  Push();
  EXPECT_EQ(boss->GetStage(), 15);
  const int exitFocusBefore = world.Count(CameraFocusPoint::EVENT_FOCUS);
  Shown(2.5f);
  EXPECT_EQ(boss->GetStage(), 16);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), exitFocusBefore + 1) << "the camera goes to the exit";
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive"})) << "only its start state";
  Shown(2.5f);
  EXPECT_EQ(boss->GetStage(), 17);
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive", "Exit:MakeActive"}));
  EXPECT_FALSE(boss->exitTrigger->IsTriggerable()) << "the exit stays open";
  EXPECT_EQ(LiveFollowers(), 9);
  for (Follower* f : world.scene().FindComponents<Follower>())
    EXPECT_EQ(f->GetTarget(), boss->followerTarget.get()) << "released towards their set point";
}

TEST_F(CarrierBossTest, LateStartStatesAndFocusesOutOfTurnChangeNothing) {
  Tell(boss, "MakeInactive");
  Push();
  Tell(boss, "MakeInactive");
  EXPECT_EQ(boss->GetStage(), 0);
  Shown(1);
  EXPECT_EQ(boss->GetStage(), 0) << "no camera flight was asked for";
  EXPECT_EQ(LiveFollowers(), 0);
}

}  // namespace
}  // namespace boss_test
