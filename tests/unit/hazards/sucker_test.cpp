// Suckers: the spring that pulls the head back over its base, the stalk between them,
// switching off when knocked away, and the base's recovery and its receiver.
#include <gtest/gtest.h>

#include "unit/follower/follower_world.h"
#include "unit/level/receiver_log.h"

namespace follower_test {
namespace {

// Moves a sucker's head by hand and checks what the spring, the stalk and the base make of it.
// Some tests call Move directly to look at a single update; others step the world so that the
// distance to the base is noticed. Switching off passes from the head to the base and on to the
// base's receiver, while recovery starts from the base once its wilting is over. The receiver log
// is shared by all tests, so the constructor clears it.
class SuckerTest : public ::testing::Test {
 protected:
  SuckerTest() {
    level_test::ReceiverLog::log.clear();
    sucker = world.MakeSucker({0, 0});
    base = sucker->suckerBase.get();
    world.Step();
  }
  void Knock(glow::Vec2 to) {
    sucker->transform().SetPosition({to.x, to.y, 0});
    world.Step(2);  // at least one physics step
  }

  FollowerWorld world;
  Sucker* sucker;
  SuckerBase* base;
};

TEST_F(SuckerTest, TheStalkIsLaidEvenlyFromHeadToBase) {
  for (int i = 0; i < 4; ++i) sucker->stengelArray.push_back(world.Make("Stalk" + std::to_string(i)));
  sucker->transform().SetPosition({0, 2, 0});
  sucker->Move();
  // Four pieces share the 2 units down to the base, 0.5 apart: they lie at 1.5, 1, 0.5 and 0, the
  // last one on the base itself.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(sucker->stengelArray[i]->transform().position().y, 2 - 0.5f * static_cast<float>(i + 1), 1e-5f) << i;
  // With no distance left to divide, all pieces must still land exactly on the base.
  sucker->transform().SetPosition({0, 0, 0});
  sucker->Move();
  for (auto& piece : sucker->stengelArray) EXPECT_EQ(piece->transform().position(), (glow::Vec3{0, 0, 0}));
}

TEST_F(SuckerTest, TheSpringIsFourTimesAsHardWhileOff) {
  auto* body = sucker->GetComponent<glow::Body>();
  // 0.8 is within the distance of 1, so the head is pulled back but not switched off.
  sucker->transform().SetPosition({0, 0.8f, 0});
  sucker->Move();
  const float dt = glow::GetTime().deltaTime;
  EXPECT_NEAR(body->velocity().y, -0.8f * 25 * 0.25f * dt, 1e-5f);
  sucker->Deactivate();
  sucker->Move();
  // While on, the pull is 0.8 * 25 * 0.25 = 5 per second, and off it is 20. The expected value
  // holds nothing of the earlier 5, so the two calls do not add up.
  EXPECT_NEAR(body->velocity().y, -0.8f * 25 * dt, 1e-5f);
}

TEST_F(SuckerTest, KnockedBeyondItsDistanceItSwitchesOffOnce) {
  Knock({1, 0});
  EXPECT_TRUE(sucker->IsActive()) << "exactly at the distance";
  Knock({1.05f, 0});
  EXPECT_FALSE(sucker->IsActive());
  EXPECT_FALSE(sucker->suckerLightCollider->enabled());
  EXPECT_FALSE(sucker->suckerSpriteGlow->activeSelf());
  EXPECT_FALSE(base->IsActive()) << "the base wilts with it";
  // Switching off a sucker that is already off must not announce it again.
  sucker->Deactivate();
  EXPECT_EQ(world.Count(Sucker::EVENT_DISABLED), 1);
}

TEST_F(SuckerTest, TheBaseRecoversAfterItsTimeAndTellsItsReceiver) {
  glow::SceneObject* door = world.Make("Door");
  door->AddComponent<level_test::ReceiverLog>();
  base->receiver = door;
  sucker->autoReactivateTime = 0.5f;
  Knock({3, 0});
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Door:MakeInactive"}));
  base->StartRoutine("DeactivateAnimationDone");  // as the wilting animation's last event does
  // Left at 3 units, the head would be beyond its distance when it recovers.
  sucker->transform().SetPosition({0, 0, 0});
  world.StepSeconds(0.3f);
  EXPECT_FALSE(sucker->IsActive());
  // The first wait ends at 0.3 s, before the 0.5 s are over, and this one at 0.6 s.
  world.StepSeconds(0.3f);
  EXPECT_TRUE(sucker->IsActive());
  EXPECT_TRUE(base->IsActive());
  EXPECT_EQ(level_test::ReceiverLog::log, (std::vector<std::string>{"Door:MakeInactive", "Door:MakeActive"}));
}

TEST_F(SuckerTest, WithoutAReactivationTimeItStaysOffAndFallsSilent) {
  base->idleAudioSource = base->object()->AddComponent<glow::AudioSource>();
  base->idleWaitAudioClip = FollowerWorld::Sound("sucker_idle_wait");
  // Zero means no recovery at all, not an immediate one.
  sucker->autoReactivateTime = 0;
  Knock({3, 0});
  // The sound must have been playing first, or the silence at the end would prove nothing.
  ASSERT_TRUE(base->idleAudioSource->isPlaying());
  base->StartRoutine("DeactivateAnimationDone");
  world.StepSeconds(2);
  EXPECT_FALSE(sucker->IsActive());
  EXPECT_FALSE(base->idleAudioSource->isPlaying());
}

TEST_F(SuckerTest, ItsLightMatchesTheGlow) {
  base->SetLightRadius(2.5f);
  EXPECT_EQ(sucker->suckerLightCollider->radius, 2.5f);
  EXPECT_EQ(sucker->suckerSpriteGlow->transform().localScale().x, 2.5f);
  EXPECT_EQ(sucker->suckerSpriteGlow->transform().localScale().y, 2.5f);
}

}  // namespace
}  // namespace follower_test
