// The net boss's script: three waves of four followers brought into its volume, the spiders
// turning faster each wave, the big spider hurt by a switch during a wave, and the exit.
#include <gtest/gtest.h>

#include "engine/anim/controller.h"
#include "engine/physics/box_volume.h"
#include "game/bosses/netz_boss.h"
#include "unit/bosses/boss_parts.h"

namespace boss_test {
namespace {

// The boss's own 4 by 4 trigger volume sits at the origin, while released followers appear at x =
// 20, so none counts until a test moves it in with Bring. The big spider and the group's spider
// are separate objects: the first is read for its animator state, the second for the turning speed
// of each wave.
class NetzBossTest : public ::testing::Test {
 protected:
  NetzBossTest() {
    glow::SceneObject* b = world.Make("NetzBoss");
    auto* volume = b->AddComponent<glow::BoxVolume>();
    volume->isTrigger = true;
    volume->size = {4, 4};
    boss = b->AddComponent<NetzBoss>();
    glow::SceneObject* s = world.Make("BigSpider");
    s->transform().SetPosition({0, 20, 0});
    spider = s->AddComponent<Spider>();
    spider->spinne = world.Make("Body", s);
    spider->animator = s->AddComponent<glow::Animator>();
    std::string error;
    spider->animator->SetController(glow::LoadAnimController("spider", error));
    // The controller is loaded by name and a failure comes back as text, so a bad load shows up
    // here and not as a puzzling state later on.
    EXPECT_EQ(error, "");
    boss->bigSpider = spider;
    boss->bigSpiderFocusPoint = ReportingPoint(world, "SpiderFocus", b);
    boss->exitFocusPoint = ReportingPoint(world, "ExitFocus", b);
    boss->exitTrigger = LoggedExit(world);
    group = world.Make("Group")->AddComponent<SpiderWarbe>();
    groupSpider = world.Make("GroupSpider")->AddComponent<Spider>();
    group->spiders = {groupSpider};
    boss->spiderWarben = {group};
    boss->followerTemplate = StillFollower(world);
    boss->spawnPoint = world.Make("Spawn");
    boss->spawnPoint->transform().SetPosition({20, 0, 0});
    world.Step();
  }
  void Message(const char* m) { Tell(boss, m); }
  // Tells the boss directly that the camera has arrived, then gives the scene time to play out.
  void Shown(float seconds = 3.5f) {
    Message("Focused");
    world.StepSeconds(seconds);
  }
  // Lists followers in the order the scene finds them, without the template they are copied from.
  // The wave test indexes the result from 4 * wave, so it relies on older followers coming first.
  std::vector<Follower*> Released() {
    std::vector<Follower*> out;
    for (Follower* f : world.scene().FindComponents<Follower>())
      if (f->object() != boss->followerTemplate.object.get()) out.push_back(f);
    return out;
  }
  // Places the follower by hand and steps twice, so that the volume can notice the entry before
  // the caller reads the boss.
  void Bring(Follower* f) {
    f->transform().SetPosition({0, 0, 0});
    world.Step(2);
  }

  follower_test::FollowerWorld world;
  NetzBoss* boss;
  Spider* spider;
  SpiderWarbe* group;
  Spider* groupSpider;
};

TEST_F(NetzBossTest, ThreeWavesOfFourBroughtInQuickerSpidersAndTheExit) {
  Message("MakeActive");
  Message("MakeActive");
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 1) << "the camera goes to the big spider";
  const float speeds[] = {5, 6, 7};
  for (int wave = 0; wave < 3; ++wave) {
    Shown();
    // Odd states are running waves and even ones the pauses after them: wave 0 gives 1 then 2,
    // wave 2 gives 5 then 6.
    EXPECT_EQ(boss->GetState(), 1 + 2 * wave);
    EXPECT_FLOAT_EQ(groupSpider->GetRotationSpeed(), speeds[wave]);
    const std::vector<Follower*> out = Released();
    // Followers already brought in stay in the scene, so the totals are 4, 8 and 12.
    ASSERT_EQ(out.size(), 4u * (wave + 1)) << "four followers each wave";
    Message("MakeActive");
    EXPECT_EQ(boss->GetState(), 1 + 2 * wave) << "a push during a wave changes nothing";
    // Starts at the wave's first new follower. The state is checked before each one is brought, so
    // a wave ending after three would fail here.
    for (size_t i = 4 * wave; i < out.size(); ++i) {
      EXPECT_EQ(boss->GetState(), 1 + 2 * wave) << "not all are in yet";
      Bring(out[i]);
    }
    EXPECT_EQ(boss->GetState(), 2 + 2 * wave) << "every follower of the wave is in";
  }
  EXPECT_EQ(boss->GetSpawnedCount(), 12);
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive"}));
  Shown();
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Exit:MakeInactive", "Exit:MakeActive"}));
  EXPECT_FALSE(boss->exitTrigger->IsTriggerable()) << "the exit stays open";
}

// Counting entries of any follower would strand the fight: the creature brings the level's own
// followers along, and a released one drifts out and back in.
TEST_F(NetzBossTest, EachReleasedFollowerCountsOnceAndTheLevelsOwnNotAtAll) {
  Follower* placed = world.MakeFollower({20, 0, 0}, "PlacedFollower");
  // With no wandering and no speed it stays exactly where the test puts it.
  placed->randomDistance = 0;
  placed->speed = 0;
  Bring(placed);
  EXPECT_EQ(boss->GetFollowerSafed(), 0) << "before the fight";
  Message("MakeActive");
  Message("MakeActive");
  Shown();
  std::vector<Follower*> out = Released();
  // Released leaves out only the template, so the placed follower has to be taken out by hand.
  std::erase(out, placed);
  ASSERT_EQ(out.size(), 4u);
  // Moved out first, so that bringing it back is a fresh entry during the wave.
  placed->transform().SetPosition({20, 0, 0});
  world.Step(2);
  Bring(placed);
  Bring(out[0]);
  out[0]->transform().SetPosition({20, 0, 0});
  world.Step(2);
  Bring(out[0]);
  EXPECT_EQ(boss->GetFollowerSafed(), 1);
  // The first follower has entered twice but counted once, so the other three bring the count from
  // 1 to 4.
  for (int i = 1; i < 4; ++i) Bring(out[i]);
  EXPECT_EQ(boss->GetState(), 2) << "the wave is over once each of the four came in";
}

TEST_F(NetzBossTest, ASwitchDuringAWaveHurtsTheBigSpiderAndTheLastOneIsDone) {
  Message("MakeActive");
  Message("MakeActive");
  Shown();
  Message("MakeInactive");
  EXPECT_FLOAT_EQ(boss->bigSpiderFocusPoint->waitTillFocus, 0);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 2);
  // A single step instead of Shown, to read the spider's state before the scene has time to run
  // on.
  Message("Focused");
  world.Step();
  EXPECT_EQ(spider->animator->GetInteger("state"), Spider::STATE_DESTROY);
  EXPECT_EQ(boss->GetState(), 1) << "the wave goes on";
  spider->OnDestroyAnimationDone();
  EXPECT_EQ(spider->animator->GetInteger("state"), Spider::STATE_IDLE) << "hurt, not done";
}

}  // namespace
}  // namespace boss_test
