// The help bubble with the shipped state machine: a free follower on screen calls for help (the
// bubble shows and a lost voice plays), a capture hides the bubble, and the next call after a
// release shows it again however many captures came between.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "unit/follower/follower_world.h"

namespace follower_test {
namespace {

class FollowerHelp : public ::testing::Test {
 protected:
  FollowerHelp() {
    world.engine.AddSystem(std::make_unique<glow::AnimationSystem>());
    follower = world.MakeFollower({3, 0, 0});
    follower->randomDistance = 0;
    glow::SceneObject* help = world.Make("Help", follower->object());
    bubble = help->AddComponent<glow::SpriteRenderer>();
    bubble->sprite = glow::LoadSprite("follower_help");
    auto* animator = help->AddComponent<glow::Animator>();
    std::string error;
    animator->SetController(glow::LoadAnimController("follower_help", error));
    EXPECT_EQ(error, "");
    follower->helpAnimator = animator;
    follower->lostAudioClips = {FollowerWorld::Sound("follower_lost_1")};
    follower->ohAudioClips = {FollowerWorld::Sound("follower_oh_1")};
    world.StartLevel();
    world.Step(3);
    follower->StopAllRoutines();  // the calls for help are made by hand below
    MoveCreature({-20, 0, 0});
  }

  // The light reaches the follower (or leaves it) on the next physics ticks.
  void MoveCreature(glow::Vec3 to) {
    player->object()->transform().SetPosition(to);
    player->rigid2D->SetVelocity({0, 0});
    world.Step(3);
  }
  void Capture() {
    MoveCreature(follower->object()->transform().position());
    ASSERT_EQ(follower->GetTarget(), player->object());
  }
  void Release() {
    MoveCreature({-20, 0, 0});
    follower->ReleaseFollowerFromTarget();
    world.Step();
    ASSERT_EQ(follower->GetTarget(), follower->object());
  }
  // Calls for help and lets the bubble come up.
  void CallForHelp() {
    follower->CheckHelp();
    world.StepSeconds(0.3f);
  }
  bool BubbleShown() const { return follower->helpAnimator->IsInState("Help") && bubble->color.a > 0.5f; }
  std::string Voice() const {
    const glow::AudioSource* s = follower->audioEffectSource.get();
    return s->clip && s->isPlaying() ? s->clip->name() : "";
  }

  FollowerWorld world;
  Player* player = world.MakeLitPlayer({-20, 0, 0});
  Follower* follower = nullptr;
  glow::SpriteRenderer* bubble = nullptr;
};

TEST_F(FollowerHelp, EveryCallAfterACaptureShowsTheBubbleAndPlaysALostVoice) {
  for (int round = 1; round <= 3; ++round) {
    CallForHelp();
    EXPECT_TRUE(BubbleShown()) << "call " << round;
    EXPECT_EQ(Voice(), "follower_lost_1") << "call " << round;
    Capture();
    world.StepSeconds(0.1f);
    EXPECT_TRUE(follower->helpAnimator->IsInState("Hidden")) << "a capture hides the bubble, round " << round;
    Release();
    world.StepSeconds(2.5f);  // long after the bubble would have gone by itself
  }
}

TEST_F(FollowerHelp, ACaptureWhileHiddenLeavesNothingBehindForTheNextCall) {
  // Captured and let go twice without ever calling: nothing of those captures may linger.
  Capture();
  Release();
  Capture();
  Release();
  CallForHelp();
  EXPECT_TRUE(BubbleShown());
  world.StepSeconds(1.0f);
  EXPECT_TRUE(BubbleShown()) << "the bubble stays up for its whole clip";
}

TEST_F(FollowerHelp, ACallWhileTheBubbleShowsDoesNotComeBackAfterACapture) {
  CallForHelp();
  follower->CheckHelp();  // a second call while the first bubble is up
  world.Step();
  Capture();
  world.StepSeconds(0.5f);
  EXPECT_TRUE(follower->helpAnimator->IsInState("Hidden"));
  EXPECT_LT(bubble->color.a, 0.01f);
}

TEST_F(FollowerHelp, AFollowerThatFollowsDoesNotCallForHelp) {
  Capture();
  world.Step();
  follower->CheckHelp();
  world.StepSeconds(0.3f);
  EXPECT_FALSE(BubbleShown());
  EXPECT_NE(Voice(), "follower_lost_1");
}

}  // namespace
}  // namespace follower_test

namespace follower_test {
namespace {

// The voice gates are shared by every follower of a run; a later run in the same process (its
// clock starting again at zero) must not find them shut by the one before.
TEST(FollowerVoices, AFreshRunFindsTheVoiceGatesOpen) {
  {
    FollowerWorld earlier;
    earlier.StepSeconds(30);
    int passed = 0;
    for (int i = 0; i < 6; ++i) passed += Follower::PlaySurprizedSoundCheck();
    EXPECT_EQ(passed, 3) << "three voices at once, then the gate shuts";
  }
  FollowerWorld later;
  later.Step();
  EXPECT_TRUE(Follower::PlaySurprizedSoundCheck());
}

}  // namespace
}  // namespace follower_test
