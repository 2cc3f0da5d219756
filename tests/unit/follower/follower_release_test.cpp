// What lets a follower go: a way that stays blocked, the creature pushing a trigger or running
// out of light, and speeders; and the shared gate that keeps release voices few.
#include <gtest/gtest.h>

#include "unit/follower/follower_world.h"

namespace follower_test {
namespace {

class FollowerRelease : public ::testing::Test {
 protected:
  // A follower that has joined the creature.
  Follower* Following(glow::Vec3 at = {2, 0, 0}, const std::string& name = "Follower") {
    // Each follower made here gets a random distance of 0; the wandering test at the end sets it
    // to 1 instead.
    Follower* f = world.MakeFollower(at, name);
    f->randomDistance = 0;
    return f;
  }
  // Call this after the followers are made. Three frames are enough for a follower near the
  // creature to take it as its target, which most tests assert before they go on.
  void Start() {
    world.StartLevel();
    world.Step(3);
  }
  // Turns off both of the creature's colliders, so a follower let go nearby is not caught again
  // while a test is still looking at the release.
  void Unlit() {
    player->playerLightCollider->SetEnabled(false);
    player->playerCollider->SetEnabled(false);
  }

  // The world must stay declared above the player: members are initialised in order of
  // declaration, and the player is made from the world.
  FollowerWorld world;
  Player* player = world.MakeLitPlayer();
};

TEST_F(FollowerRelease, AWayBlockedForFiveChecksInARowLetsGo) {
  Follower* f = Following();
  Start();
  ASSERT_EQ(f->GetTarget(), player->object());
  f->CancelInvoke();  // the checks are made by hand below
  // The wall covers x 0.9 to 1.1 and y -1.5 to 1.5, so it crosses the straight line from the
  // follower at x 2 to the creature at the origin.
  world.MakeWall({1, 0}, {0.2f, 3});
  world.Step();
  for (int check = 1; check <= 4; ++check) {
    f->CheckPathToTarget();
    EXPECT_EQ(f->GetTarget(), player->object()) << "still following after blocked check " << check;
  }
  f->CheckPathToTarget();
  EXPECT_EQ(f->GetTarget(), f->object()) << "released at the fifth";
  // Five blocked checks add up to 0.75, so each one counts 0.15. A release leaves the sum as it
  // is; a free way sets it back to 0, as the next test shows.
  EXPECT_NEAR(f->GetLastSawPlayerTime(), 0.75f, 1e-4f) << "the count is not cleared by the release";
}

TEST_F(FollowerRelease, AFreeWayClearsTheBlockedCount) {
  Follower* f = Following();
  Start();
  f->CancelInvoke();
  glow::SceneObject* wall = world.MakeWall({1, 0}, {0.2f, 3});
  world.Step();
  for (int check = 0; check < 4; ++check) f->CheckPathToTarget();
  wall->SetActive(false);
  world.Step();
  f->CheckPathToTarget();
  EXPECT_EQ(f->GetLastSawPlayerTime(), 0);
  wall->SetActive(true);
  world.Step();
  // Eight blocked checks have now been made, but the free one between them split them into four
  // and four, so the limit of five in a row is not reached.
  for (int check = 0; check < 4; ++check) f->CheckPathToTarget();
  EXPECT_EQ(f->GetTarget(), player->object());
}

TEST_F(FollowerRelease, TheRepeatingCheckReleasesAboutSixTenthsAfterTheWallAppears) {
  Follower* f = Following();
  Start();
  world.MakeWall({1, 0}, {0.2f, 3});
  // The two waits bracket the release: the follower is still held 0.4 s after the wall appears and
  // let go by 0.9 s. Five checks have four gaps between them, and at 0.15 each that makes the six
  // tenths.
  world.StepSeconds(0.4f);
  EXPECT_EQ(f->GetTarget(), player->object());
  world.StepSeconds(0.5f);
  EXPECT_EQ(f->GetTarget(), f->object());
}

TEST_F(FollowerRelease, PushingATriggerOrRunningOutOfLightLetsFollowersGo) {
  for (const std::string* e : {&Player::EVENT_TRIGGERING, &Player::EVENT_NO_ENERGY}) {
    // Each event gets a world of its own, so the second one also starts from a follower that is
    // still following.
    FollowerWorld w;
    Player* p = w.MakeLitPlayer();
    Follower* f = w.MakeFollower({2, 0, 0});
    f->randomDistance = 0;
    w.StartLevel();
    w.Step(3);
    ASSERT_EQ(f->GetTarget(), p->object());
    EventHandler::DispatchEvent(*e, std::make_shared<Boolean>(false));
    EXPECT_EQ(f->GetTarget(), p->object()) << *e << " false changes nothing";
    EventHandler::DispatchEvent(*e, std::make_shared<Boolean>(true));
    // No frame runs between the event and this line: the release happens inside the dispatch,
    // before the creature's light could take the follower back.
    EXPECT_EQ(f->GetTarget(), f->object()) << *e;
  }
}

TEST_F(FollowerRelease, OfTwentyFollowersLetGoAtOnceThreeAreHeard) {
  std::vector<Follower*> crowd;
  for (int i = 0; i < 20; ++i) {
    // Four rows of five around the creature's right side: x runs from 1.0 to 1.4 and y from -0.5
    // to 0.4. Follower 7, for example, stands at (1.2, -0.2).
    Follower* f = Following({1.0f + 0.1f * static_cast<float>(i % 5), 0.3f * static_cast<float>(i / 5) - 0.5f, 0},
                            "F" + std::to_string(i));
    f->releaseAudioClip = FollowerWorld::Sound("follower_release_1");
    crowd.push_back(f);
  }
  Start();
  for (Follower* f : crowd) ASSERT_EQ(f->GetTarget(), player->object()) << f->object()->name();
  Unlit();  // as on a pushed trigger, so that nobody is caught again at once
  EventHandler::DispatchEvent(Player::EVENT_TRIGGERING, std::make_shared<Boolean>(true));
  world.StepSeconds(0.2f);
  int heard = 0;
  // A follower counts as heard once its effect source has been given the release clip. The gate's
  // count is static in Follower and shared by the crowd; the FollowerWorld constructor resets it,
  // so voices from earlier tests do not use up the three.
  for (Follower* f : crowd) heard += f->audioEffectSource->clip == f->releaseAudioClip;
  EXPECT_EQ(heard, 3);
}

TEST_F(FollowerRelease, AReleaseVoiceIsSilentWhenTheFollowerIsCaughtAgainFirst) {
  Follower* f = Following();
  f->releaseAudioClip = FollowerWorld::Sound("follower_release_1");
  Start();
  EventHandler::DispatchEvent(Player::EVENT_TRIGGERING, std::make_shared<Boolean>(true));
  world.Step(2);  // more than 25 ms after its last switch: the light takes it back at once
  // Set by hand, so the test does not depend on the light having caught it. The wait that follows
  // is the same 0.2 s in which the crowd above is heard, so a voice that was still due would show.
  f->SetTarget(player->object());
  world.StepSeconds(0.2f);
  EXPECT_NE(f->audioEffectSource->clip, f->releaseAudioClip);
}

TEST_F(FollowerRelease, ASpeederChangesLayerDrawingAndSpeedUntilLeft) {
  Speeder* s = world.MakeSpeeder({5, 0}, {2, 2});
  s->disableCollisionLogic = true;
  s->speedFactor = 0.5f;
  s->time = 1;
  s->speederSprite = world.Make("SpeederSprite", s->object())->AddComponent<glow::SpriteRenderer>();
  s->speederSprite->sortingOrder = 40;
  Follower* f = Following({2, 0, 0});
  Start();
  ASSERT_EQ(f->GetTarget(), player->object());
  // The speeder's box reaches from x 4 to 6, so the follower is put at its centre. The drawing
  // order expected below is the speeder sprite's 40 plus 2.
  f->transform().SetPosition({5, 0, 0});
  world.Step(2);
  EXPECT_EQ(f->GetSpeeder(), s);
  EXPECT_EQ(f->object()->layer(), glow::Project().LayerIndex("JustFollower"));
  EXPECT_EQ(f->followerSpriteRenderer->sortingOrder, 42);
  EXPECT_EQ(f->GetTarget(), f->object()) << "releaseFromTarget lets go on entering";
  world.StepSeconds(0.5f);
  // The speed falls by 50 over the speeder's time of 1 s, so the tolerance of 3 is worth 0.06 s
  // and covers the two frames already stepped.
  EXPECT_NEAR(f->GetSpeed(), 75, 3) << "halfway from 100 to 50";
  world.StepSeconds(0.6f);
  EXPECT_EQ(f->GetSpeed(), 50);

  f->transform().SetPosition({-5, 5, 0});
  world.Step(2);
  EXPECT_EQ(f->GetSpeeder(), nullptr);
  EXPECT_EQ(f->object()->layer(), glow::Project().LayerIndex("Follower"));
  EXPECT_EQ(f->followerSpriteRenderer->sortingOrder, 10);
  world.StepSeconds(0.3f);
  EXPECT_GT(f->GetSpeed(), 60) << "recovering towards its own speed";
}

TEST_F(FollowerRelease, ASpeederTimeoutActsOnlyOnAFollowerItStillHolds) {
  Speeder* s = world.MakeSpeeder({2, 0}, {2, 2});
  s->releaseFromTarget = false;
  s->disableCollisionLogicAfterTime = true;
  s->time = 0.3f;
  s->speedFactor = 1;
  Follower* f = Following({2, 0, 0});
  Start();
  ASSERT_EQ(f->GetTarget(), player->object()) << "kept on entering";
  ASSERT_EQ(f->GetSpeeder(), s);
  // The follower stands beside the creature, so without this the light could catch it again right
  // after the timeout releases it.
  Unlit();
  world.StepSeconds(0.4f);
  EXPECT_EQ(world.Count(Speeder::EVENT_TIMEOUT), 1);
  EXPECT_EQ(f->GetTarget(), f->object()) << "released when the time is up";
  EXPECT_EQ(f->object()->layer(), glow::Project().LayerIndex("JustFollower"));

  s->MakeInactive();
  EXPECT_EQ(f->GetSpeeder(), nullptr) << "a disabled speeder lets go";
  EXPECT_EQ(f->object()->layer(), glow::Project().LayerIndex("Follower"));
  // Sent by hand with the follower as payload, as if the speeder's time ran out after it had let
  // go. The follower must ignore it, or it would end up on the JustFollower layer with no speeder
  // to bring it back.
  EventHandler::DispatchEvent(Speeder::EVENT_TIMEOUT, f->object());
  EXPECT_EQ(f->object()->layer(), glow::Project().LayerIndex("Follower")) << "no speeder, nothing to time out";
}

TEST_F(FollowerRelease, AFollowerWaitingToBeSeenStaysStillOffScreen) {
  // Made directly and not through Following, which would set the random distance to 0; the end of
  // the test needs it to wander.
  Follower* f = world.MakeFollower({30, 0, 0});
  f->waitForSeen = true;
  Start();
  world.StepSeconds(1);
  EXPECT_FALSE(f->HasBeenSeen());
  EXPECT_EQ(f->transform().position(), (glow::Vec3{30, 0, 0}));
  world.camera->transform().SetPosition({30, 0, -10});
  world.StepSeconds(1);
  EXPECT_TRUE(f->HasBeenSeen());
  EXPECT_NE(f->transform().position(), (glow::Vec3{30, 0, 0})) << "wandering once seen";
}

TEST_F(FollowerRelease, AFreeFollowerWandersAwayFromWalls) {
  // Walls above, below and to the left: the only free way is to the right.
  world.MakeWall({20, 0.6f}, {10, 0.2f});
  // The two long walls leave y -0.5 to 0.5 free. With its radius of 0.2 the follower's centre can
  // move 0.3 up or down, and the 0.35 below adds a little slack for contact.
  world.MakeWall({20, -0.6f}, {10, 0.2f});
  world.MakeWall({19.4f, 0}, {0.2f, 10});
  Follower* f = world.MakeFollower({20, 0, 0});
  f->randomDistance = 1;
  Start();
  world.StepSeconds(1);
  EXPECT_GT(f->transform().position().x, 20.2f);
  EXPECT_NEAR(f->transform().position().y, 0, 0.35f);
}

}  // namespace
}  // namespace follower_test
