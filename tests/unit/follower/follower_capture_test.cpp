// What catches a follower: the creature's light (only with energy and a free way), suckers,
// winds and the goal's wind, and the rule that targets switch at most once per 25 ms.
#include <gtest/gtest.h>

#include "game/level/level_end.h"
#include "game/level/loader.h"
#include "unit/follower/follower_world.h"

namespace follower_test {
namespace {

class FollowerCapture : public ::testing::Test {
 protected:
  void Start() {
    world.StartLevel();
    world.Step();
  }
  glow::SceneObject* Light() const { return player->object()->Find("Light"); }

  FollowerWorld world;
  Player* player = world.MakeLitPlayer();
};

TEST_F(FollowerCapture, TheLightCatchesAFreeFollowerAndTheChangeIsAnnounced) {
  Follower* f = world.MakeFollower({2, 0, 0});
  world.Step();
  EXPECT_EQ(f->GetTarget(), f->object()) << "free before the start";
  Start();
  world.Step(3);
  EXPECT_EQ(f->GetTarget(), player->object());
  EXPECT_EQ(f->followerSpriteGlowRenderer->color, (glow::Color{1, 0.8f, 0, 1}));
  // The first change (to itself) comes from nothing; the capture from itself.
  EXPECT_EQ(world.Payloads(Follower::EVENT_TARGET_CHANGED_FROM), (std::vector<std::string>{"none", "object Follower"}));
  EXPECT_EQ(world.Payloads(Follower::EVENT_TARGET_CHANGED_TO), (std::vector<std::string>{"object Follower", "object Player"}));
  EXPECT_EQ(world.Count(Follower::EVENT_ALIVE), 1);
}

TEST_F(FollowerCapture, NothingSolidMayStandBetween) {
  struct Case {
    const char* tag;
    bool caught;
  };
  for (Case c : {Case{"World", false}, Case{"Obstacle", false}, Case{"Untagged", true}}) {
    FollowerWorld w;
    Player* p = w.MakeLitPlayer();
    w.MakeWall({1, 0}, {0.2f, 3}, c.tag);
    Follower* f = w.MakeFollower({2, 0, 0});
    f->randomDistance = 0;
    w.StartLevel();
    w.Step(5);
    EXPECT_EQ(f->GetTarget() == p->object(), c.caught) << "a wall tagged " << c.tag;
  }
}

TEST_F(FollowerCapture, WithoutEnergyTheLightCatchesNothingUntilTheCreatureCharges) {
  player->energyFalloffTime = 0.2f;
  Start();
  world.StepSeconds(0.5f);
  ASSERT_EQ(world.Count(Player::EVENT_NO_ENERGY), 1);
  Follower* f = world.MakeFollower({1, 0, 0});
  world.Step();
  f->HandleCollisionEnter(Light());
  f->HandleCollisionEnter(player->object());
  EXPECT_EQ(f->GetTarget(), f->object());

  glow::SceneObject* station = world.Make("Station");
  station->SetTag("Loader");
  station->AddComponent<Loader>();
  player->OnTriggerEnter(level_test::TouchBy(station));
  world.StepSeconds(1);
  ASSERT_TRUE(player->IsCharging());
  EXPECT_EQ(f->GetTarget(), player->object()) << "caught as soon as the light is back around it";
}

TEST_F(FollowerCapture, TargetsSwitchAtMostOncePer25Milliseconds) {
  Follower* f = world.MakeFollower({20, 0, 0});
  Sucker* sucker = world.MakeSucker({20, 5});
  Start();
  world.Step(2);
  ASSERT_TRUE(f->SetTarget(player->object()));
  EXPECT_FALSE(f->SetTarget(player->object())) << "the same target is no change";
  world.Step();  // 16.7 ms later
  EXPECT_FALSE(f->SetTarget(sucker->object())) << "too soon after the last switch";
  world.Step();  // 33 ms
  EXPECT_TRUE(f->SetTarget(sucker->object()));
  EXPECT_TRUE(f->SetTarget(f->object())) << "going free is never held back";
}

TEST_F(FollowerCapture, ASuckerStealsAFollowerFromTheCreatureAndLetsGoWhenDisabled) {
  Follower* f = world.MakeFollower({2, 0, 0});
  f->randomDistance = 0;
  Start();
  world.Step(3);
  ASSERT_EQ(f->GetTarget(), player->object());
  Sucker* sucker = world.MakeSucker({3, 0}, 2);
  world.Step(3);
  EXPECT_EQ(f->GetTarget(), sucker->object());
  EXPECT_EQ(f->followerSpriteGlowRenderer->color, (glow::Color{1, 0, 0, 1}));
  f->HandleCollisionEnter(Light());
  EXPECT_EQ(f->GetTarget(), sucker->object()) << "the light does not take back a sucker's catch";

  sucker->Deactivate();
  EXPECT_EQ(f->GetTarget(), f->object());
  EXPECT_EQ(f->followerSpriteGlowRenderer->color, (glow::Color{1, 1, 1, 1}));
}

TEST_F(FollowerCapture, AnInactiveSuckerOrOneBehindAWallCatchesNothing) {
  for (bool wall : {false, true}) {
    FollowerWorld w;
    w.MakeLitPlayer({-10, 0, 0});
    Follower* f = w.MakeFollower({0, 0, 0});
    f->randomDistance = 0;
    Sucker* sucker = w.MakeSucker({2, 0}, 3);
    if (wall) w.MakeWall({1, 0}, {0.2f, 1});
    w.StartLevel();
    w.Step();
    if (!wall) sucker->Deactivate();
    f->HandleCollisionEnter(sucker->object());
    w.Step(3);
    EXPECT_EQ(f->GetTarget(), f->object()) << (wall ? "behind a wall" : "switched off");
  }
}

TEST_F(FollowerCapture, AWindBlowsAFollowerToItsTargetUntilDisabledOrLeft) {
  Follower* f = world.MakeFollower({0, 6, 0});
  f->randomDistance = 0;
  Wind* wind = world.MakeWind({0, 6}, {2, 2}, {8, 6});
  Start();
  world.Step(2);
  ASSERT_EQ(f->GetTarget(), wind->GetTarget());
  EXPECT_EQ(f->followerSpriteGlowRenderer->color, (glow::Color{0, 1, 1, 1}));
  EXPECT_EQ(f->followerSpriteGlowRenderer->sortingOrder, 31) << "drawn over the wind's particles";
  f->HandleCollisionEnter(Light());
  EXPECT_EQ(f->GetTarget(), wind->GetTarget()) << "only suckers and speeders act on a blown follower";

  wind->isActive = false;
  world.Step();
  EXPECT_EQ(f->GetTarget(), f->object()) << "released on the wind's disabling";

  wind->isActive = true;
  world.Step(4);
  ASSERT_EQ(f->GetTarget(), wind->GetTarget());
  world.StepSeconds(1);
  EXPECT_GT(f->transform().position().x, 1.0f) << "blown towards the target";
  EXPECT_EQ(f->GetTarget(), f->object()) << "released on leaving the volume";
}

TEST_F(FollowerCapture, TheEndWindCarriesFollowersInAndCountsEachOnce) {
  glow::SceneObject* goal = world.Make("Goal");
  goal->SetTag("LevelEnd");
  goal->AddComponent<LevelEnd>();
  glow::SceneObject* endWind = world.MakeZone("EndWind", "LevelEndWind", {0, 5}, {6, 6});
  Follower* a = world.MakeFollower({1, 4, 0}, "A");
  Follower* b = world.MakeFollower({-2, 6, 0}, "B");
  Start();
  world.Step(3);
  ASSERT_EQ(a->GetTarget(), endWind);
  EXPECT_FALSE(a->HasLevelEndWind()) << "not carried in before the finish";

  EventHandler::DispatchEvent(Player::EVENT_LEVEL_FINISH, std::make_shared<Boolean>(true));
  world.Step();
  EXPECT_LT(b->transform().localScale().x, 1.0f) << "shrinking on the way in";
  world.StepSeconds(3);
  EXPECT_FALSE(a->object()->activeSelf());
  EXPECT_FALSE(b->object()->activeSelf());
  EXPECT_EQ(world.Count(Follower::EVENT_IN_GOAL), 2);
  EventHandler::DispatchEvent(Player::EVENT_NO_ENERGY, std::make_shared<Boolean>(true));
  world.Step(10);
  EXPECT_EQ(world.Count(Follower::EVENT_IN_GOAL), 2);
}

TEST_F(FollowerCapture, AStartingTargetFromTheEditorIsAnnounced) {
  Follower* f = world.MakeFollower({1, 0, 0});
  f->target = player->object();
  world.Step();
  EXPECT_EQ(f->GetTarget(), player->object());
  EXPECT_EQ(world.Payloads(Follower::EVENT_TARGET_CHANGED_TO), (std::vector<std::string>{"object Player"}));
}

}  // namespace
}  // namespace follower_test
