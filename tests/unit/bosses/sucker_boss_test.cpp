// The sucker boss's script: the start, the mother's openings and the followers she releases,
// the arm phases (the order lit and repeated, a wrong arm, the time limit, the creature
// running out of light), and the end: her death, the exit and her return.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/log.h"
#include "game/bosses/sucker_boss_signs.h"
#include "unit/bosses/boss_world.h"

namespace boss_test {
namespace {

using level_test::ReceiverLog;

// BossWorld builds the boss, the mother and the arms, and plays the fight forward to a wanted
// state. Arm phases are states 3, 7 and 11, so a test can start in any of them by number and then
// knock arms in the order it was given.
class SuckerBossTest : public ::testing::Test {
 protected:
  BossWorld world;
  // Taken from world, so world must be declared first: members are initialised in order of
  // declaration.
  SuckerBoss* boss = world.boss;
};

TEST_F(SuckerBossTest, TheStartFliesToTheMotherWhoOpensAndReleasesThreeFollowers) {
  world.Step();
  EXPECT_FALSE(world.mother->IsActive()) << "closed until the fight starts";
  glow::SendMessage(boss->object(), "MakeActive");
  glow::SendMessage(boss->object(), "MakeActive");
  EXPECT_EQ(boss->state, 0);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 1) << "the second start is ignored";
  ASSERT_TRUE(world.UntilState(1, 5)) << "the camera reached her";
  // Reaching state 1 is not yet the opening. The followers come with it, which is why the count is
  // still 0 here and 3 once she is active.
  EXPECT_EQ(world.LiveFollowers(), 0);
  ASSERT_TRUE(world.Until([&] { return world.mother->IsActive(); }, 2));
  EXPECT_TRUE(boss->animator->GetBool("active"));
  EXPECT_EQ(world.LiveFollowers(), 3);
  EXPECT_EQ(boss->spawnFollower, 3);
  for (Follower* f : world.scene().FindComponents<Follower>())
    EXPECT_LT(glow::Distance(f->transform().position().xy(), glow::Vec2{}), 2.5f) << "released at the mother";
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 0);
  // The camera is held on her for a while after the opening, so the reset is absent before this
  // wait and present after it.
  world.StepSeconds(3.1f);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 1) << "the camera goes back to the creature";
}

TEST_F(SuckerBossTest, KnockingTheMotherHurtsHerAndLightsTheArmsOneByOne) {
  const std::vector<SuckerBossArm*> order = world.PlayToArmPhase(3);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_FALSE(boss->animator->GetBool("active"));
  // The order seen lighting up is the order of the boss's own array, and that is what the knocks
  // are compared with.
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(boss->suckerBossArmArray[i].get(), order[i]) << i;
  EXPECT_FLOAT_EQ(boss->motherFocusPoint->zoomFactor, 1.8f);
  EXPECT_FLOAT_EQ(boss->motherFocusPoint->waitTillFocus, 0) << "later focuses go at once";
  EXPECT_FLOAT_EQ(boss->ArmTimeLimit(), 6);
  for (SuckerBossArm* a : world.arms) {
    EXPECT_EQ(a->animator->GetInteger("state"), 1);
    EXPECT_FLOAT_EQ(a->dodgeSpeed, 80);
    EXPECT_FLOAT_EQ(a->dodgeStartDistance, 6);
    EXPECT_FLOAT_EQ(BossWorld::HeadOf(a)->disableDistance, 2);
    EXPECT_FLOAT_EQ(BossWorld::HeadOf(a)->recoverySpeed, 600);
  }
}

TEST_F(SuckerBossTest, RepeatingTheLitOrderWinsThePhaseAndTheMotherOpensAgain) {
  const std::vector<SuckerBossArm*> order = world.PlayToArmPhase(3);
  world.Knock(order[0]);
  world.Knock(order[1]);
  EXPECT_EQ(boss->ArmsTriggered(), 2);
  EXPECT_TRUE(order[0]->IsHurt());
  world.Knock(order[2]);
  // At least 4 and not exactly 4, so that the check still holds if the fight has already moved on.
  EXPECT_GE(boss->state, 4) << "won; the camera turns to the mother";
  ASSERT_TRUE(world.UntilState(5, 3));
  ASSERT_TRUE(world.Until([&] { return world.mother->IsActive(); }, 2));
  // Three from the first opening and three from this one.
  EXPECT_EQ(world.LiveFollowers(), 6);
}

// A wrong arm sets the phase up again with a new order; from the second and third phase the
// fight falls back to the first.
TEST(SuckerBossPhases, AWrongArmStartsTheFirstPhaseOverWithANewOrder) {
  // The phase is the boss state to play to, and rightKnocks is how many arms are knocked correctly
  // before the wrong one.
  struct Case {
    int phase;
    int rightKnocks;
  };
  // Covers a mistake at the first, third and second knock, in the first, second and third phase.
  for (const Case c : {Case{3, 0}, Case{7, 2}, Case{11, 1}}) {
    BossWorld w;
    const std::vector<SuckerBossArm*> order = w.PlayToArmPhase(c.phase);
    ASSERT_EQ(order.size(), 3u);
    for (int i = 0; i < c.rightKnocks; ++i) w.Knock(order[static_cast<size_t>(i)]);
    // Skips the arm whose turn it is: after 0 right knocks arm 0 is due and arm 1 is taken, after
    // 1 arm 2 is taken. After 2 the index is capped at 2, which would be the right arm, so that
    // case is replaced below.
    SuckerBossArm* wrong = order[static_cast<size_t>(std::min(c.rightKnocks + 1, 2))];
    if (c.rightKnocks == 2) {
      wrong = order[0];  // with two down, only an arm that stood up again can be wrong
      // Arm 0 is already down and must stand again before another knock can register.
      wrong->suckerBase->MakeActive();
    }
    w.Knock(wrong);
    // State 3 whichever phase it was: 7 and 11 fall all the way back.
    EXPECT_EQ(w.boss->state, 3) << c.phase;
    EXPECT_EQ(w.boss->ArmsTriggered(), 0) << c.phase;
    w.StepSeconds(1.1f);
    for (SuckerBossArm* a : w.arms) EXPECT_FALSE(BossWorld::HeadOf(a)->IsActive()) << "all arms go dark";
    const std::vector<SuckerBossArm*> again = w.WatchArmsLightUp();
    ASSERT_EQ(again.size(), 3u);
    // Compares place by place: after the order a, b, c only b, c, a and c, a, b pass.
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(again[i], order[i]) << "every arm at another place; phase " << c.phase;
    EXPECT_FLOAT_EQ(w.boss->ArmTimeLimit(), 6) << c.phase;
    EXPECT_EQ(w.arms[0]->animator->GetInteger("state"), 1) << c.phase;
    // Knocks are ignored while the new order is still being shown, so wait for that to end before
    // playing it.
    w.Until([&] { return !w.boss->IsDeactivating(); }, 3);
    for (SuckerBossArm* a : again) w.Knock(a);
    EXPECT_GE(w.boss->state, 4) << "the new order wins; phase " << c.phase;
  }
}

TEST_F(SuckerBossTest, KnocksDuringTheResetDoNotCount) {
  const std::vector<SuckerBossArm*> order = world.PlayToArmPhase(3);
  world.Knock(order[1]);
  ASSERT_TRUE(boss->IsDeactivating());
  // Returns once the arms have lit, which is earlier than the moment knocks begin to count.
  const std::vector<SuckerBossArm*> again = world.WatchArmsLightUp();
  ASSERT_TRUE(boss->IsDeactivating()) << "the new order is still being shown";
  world.Knock(again[1]);
  EXPECT_EQ(boss->state, 3);
  EXPECT_EQ(boss->ArmsTriggered(), 0);
}

TEST_F(SuckerBossTest, TooSlowBetweenKnocksLightsEveryArmAgain) {
  const std::vector<SuckerBossArm*> order = world.PlayToArmPhase(3);
  world.Knock(order[0]);
  EXPECT_NEAR(boss->ArmTimeLeft(), 6, 0.1f);
  // The limit is 6 seconds from the last right knock: 5.5 leaves half a second, and one more
  // second runs past it.
  world.StepSeconds(5.5f);
  EXPECT_FALSE(BossWorld::HeadOf(order[0])->IsActive()) << "still within the limit";
  EXPECT_EQ(boss->ArmsTriggered(), 1);
  EXPECT_NEAR(boss->ArmTimeLeft(), 0.5f, 0.1f);
  world.StepSeconds(1);
  EXPECT_TRUE(BossWorld::HeadOf(order[0])->IsActive()) << "lit again";
  EXPECT_EQ(boss->ArmsTriggered(), 0);
  world.Knock(order[0]);
  world.Knock(order[1]);
  EXPECT_EQ(boss->state, 3) << "three knocks in all, but a fresh count of three is needed";
  EXPECT_EQ(boss->ArmsTriggered(), 2);
  // The old order still wins. Running out of time clears the count but does not shuffle the arms,
  // unlike a wrong arm.
  world.Knock(order[2]);
  EXPECT_GE(boss->state, 4);
}

TEST_F(SuckerBossTest, TheSignsShowTheRoundsCountAndItsCountdown) {
  auto* signs = world.Make("Signs")->AddComponent<SuckerBossSigns>();
  signs->suckerBoss = boss;
  for (int i = 0; i < 3; ++i) signs->marks.push_back(world.Make("Mark", signs->object())->AddComponent<glow::SpriteRenderer>());
  signs->countdown = world.Make("Ring", signs->object())->AddComponent<glow::SpriteRenderer>();
  signs->audioSource = signs->object()->AddComponent<glow::AudioSource>();
  signs->tickAudioClip = BossWorld::Sound("gui_time_warn");
  world.Step();
  EXPECT_FALSE(signs->marks[0]->object()->activeSelf()) << "nothing to show before the arms";
  const std::vector<SuckerBossArm*> order = world.PlayToArmPhase(3);
  EXPECT_TRUE(signs->marks[0]->object()->activeSelf());
  EXPECT_FALSE(signs->countdown->object()->activeSelf()) << "the clock runs from the first knock";
  world.Knock(order[0]);
  EXPECT_EQ(signs->marks[0]->color, signs->markOnColor);
  EXPECT_EQ(signs->marks[1]->color, signs->markOffColor);
  ASSERT_TRUE(signs->countdown->object()->activeSelf());
  // Read right after the knock, while almost the whole time is left, as the size to compare the
  // shrinking ring with.
  const float fullSize = signs->countdown->transform().localScale().x;
  EXPECT_FALSE(signs->audioSource->isPlaying());
  // Leaves just under 3 of the 6 seconds, where the ticking is expected to be running.
  world.StepSeconds(3.05f);
  EXPECT_LT(signs->countdown->transform().localScale().x, fullSize);
  EXPECT_TRUE(signs->audioSource->isPlaying()) << "ticking through the last seconds";
  // Brings the total to about 6.5 seconds, past the limit, so the ring goes and the first mark
  // turns off again.
  world.StepSeconds(3.5f);
  EXPECT_FALSE(signs->countdown->object()->activeSelf()) << "ran out: the arms lit again";
  EXPECT_EQ(signs->marks[0]->color, signs->markOffColor);
}

TEST_F(SuckerBossTest, WithoutLightTheArmsGoDarkAndChargingLightsThemWithAFreshCount) {
  const std::vector<SuckerBossArm*> order = world.PlayToArmPhase(3);
  world.Knock(order[0]);
  world.StepSeconds(0.5f);  // the knocked head springs back over its arm
  EventHandler::DispatchEvent(Player::EVENT_NO_ENERGY, std::make_shared<Boolean>(true));
  world.Step();
  for (SuckerBossArm* a : world.arms) EXPECT_FALSE(BossWorld::HeadOf(a)->IsActive());
  EXPECT_EQ(boss->ArmsTriggered(), 0);
  EXPECT_EQ(boss->state, 3) << "switching off is no wrong arm";
  // The payload does not matter: the end of charging lights them as well as its start.
  EventHandler::DispatchEvent(Player::EVENT_CHARGING, std::make_shared<Boolean>(false));
  world.Step();
  for (SuckerBossArm* a : world.arms) EXPECT_TRUE(BossWorld::HeadOf(a)->IsActive());
  // The order from before the dark still wins, but all three knocks are needed, the first one
  // again included.
  for (SuckerBossArm* a : order) world.Knock(a);
  EXPECT_GE(boss->state, 4);
}

TEST_F(SuckerBossTest, KnocksWithoutLightDoNotCount) {
  const std::vector<SuckerBossArm*> order = world.PlayToArmPhase(3);
  boss->PlayerEventNoEnergy(nullptr);
  world.Step();
  boss->ActivateArms();  // lit by other means while the creature is still dark
  // The second arm in the order, so this knock would be a wrong one and start a reset if it
  // counted. It is stood up first so that there is something to knock down.
  order[1]->MakeActive();
  order[1]->MakeInactive();
  EXPECT_EQ(boss->state, 3) << "no reset";
  EXPECT_FALSE(boss->IsDeactivating());
}

TEST_F(SuckerBossTest, FourKnocksKillTheMotherOpenTheExitAndBringHerBackAsASucker) {
  // The third and last arm phase. Winning it leads to the opening at state 13, where the mother
  // takes her fourth knock.
  std::vector<SuckerBossArm*> order = world.PlayToArmPhase(11);
  for (SuckerBossArm* a : order) world.Knock(a);
  ASSERT_TRUE(world.UntilState(13, 3));
  ASSERT_TRUE(world.Until([&] { return world.mother->IsActive(); }, 2));
  // Three releases of three. Neither this opening nor her return later adds to them.
  EXPECT_EQ(world.LiveFollowers(), 9);
  // Drops earlier messages, so that an error found below can only come from the knock.
  glow::ClearErrorLines();
  world.KnockMother();
  EXPECT_EQ(boss->state, SuckerBoss::STATE_MOTHER_DESTROYED);
  EXPECT_TRUE(glow::ErrorLines().empty()) << "the knock is reported once, without a loop back into the boss";
  EXPECT_TRUE(boss->animator->GetBool("hurt"));
  // The end runs in a fixed order: destroyed, exit shown, exit opened, over. Each wait allows only
  // a few seconds, so a stage that hangs fails at its own line.
  ASSERT_TRUE(world.UntilState(SuckerBoss::STATE_EXIT_SHOWN, 3));
  EXPECT_FLOAT_EQ(boss->motherFocusPoint->zoomFactor, 1.4f);
  ReceiverLog::log.clear();  // the switch told its receiver its start state
  world.Step();
  EXPECT_TRUE(ReceiverLog::log.empty()) << "the exit opens only once the camera is on it";
  ASSERT_TRUE(world.UntilState(SuckerBoss::STATE_EXIT_OPENED, 5));
  world.StepSeconds(1.1f);
  EXPECT_EQ(ReceiverLog::log, std::vector<std::string>{"Exit:MakeActive"});
  for (SuckerBossArm* a : world.arms) EXPECT_EQ(a->animator->GetInteger("state"), 4);
  ASSERT_TRUE(world.UntilState(SuckerBoss::STATE_OVER, 5));
  ASSERT_TRUE(world.Until([&] { return world.mother->IsActive(); }, 2)) << "she is back";
  EXPECT_FLOAT_EQ(world.mother->GetLightRadius(), 35);
  EXPECT_FLOAT_EQ(world.mother->autoReactivateTime, 3.5f);
  EXPECT_EQ(world.LiveFollowers(), 9) << "the fourth opening releases none";
  EXPECT_EQ(boss->spawnFollower, 9);
  world.StepSeconds(2.1f);
  world.KnockMother();
  EXPECT_EQ(boss->state, SuckerBoss::STATE_OVER) << "knocks after the fight change nothing";
  EXPECT_EQ(ReceiverLog::log.size(), 1u);
}

TEST_F(SuckerBossTest, ReleasedFollowersNeverExceedTheFightsAllowance) {
  world.Step();
  boss->maxFollower = 4;
  // With an allowance of 4 the three calls release 3, then 1, then none.
  boss->SpanFollower(3);
  boss->SpanFollower(3);
  boss->SpanFollower(3);
  world.Step();
  EXPECT_EQ(boss->spawnFollower, 4);
  EXPECT_EQ(world.LiveFollowers(), 4);
  EXPECT_EQ(world.Count(Follower::EVENT_ALIVE), 4) << "each released one counts in the level";
}

TEST_F(SuckerBossTest, EveryShuffleMovesEveryArm) {
  world.Step();
  // The shuffle is random, so a single round could pass by luck.
  for (int round = 0; round < 20; ++round) {
    // A copy, since the shuffle changes the boss's array in place.
    const auto before = boss->suckerBossArmArray;
    boss->RandomizeArms();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(boss->suckerBossArmArray[i].get(), before[i].get());
  }
}

}  // namespace
}  // namespace boss_test
