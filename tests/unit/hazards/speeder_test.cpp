// Speeders: counting the followers inside, timing each stay, and switching on and off.
#include <gtest/gtest.h>

#include "unit/follower/follower_world.h"

namespace follower_test {
namespace {

// Puts followers in and out of one speeder by setting their positions, then reads the speeder's
// count, the follower's GetSpeeder and the events the world has recorded. The fixture gives the
// speeder a time of half a second, against which the waits in the tests are chosen. Changes take
// effect only as the world runs, so each test steps it between a change and the checks.
class SpeederTest : public ::testing::Test {
 protected:
  SpeederTest() {
    speeder = world.MakeSpeeder({0, 0}, {4, 4});
    speeder->time = 0.5f;
    speeder->releaseFromTarget = false;
  }
  // A follower that stays where it is put.
  Follower* Still(glow::Vec3 at, const std::string& name) {
    Follower* f = world.MakeFollower(at, name);
    f->randomDistance = 0;
    f->speed = 0;
    return f;
  }
  void MoveTo(Follower* f, glow::Vec3 at) {
    f->transform().SetPosition(at);
    world.Step(2);
  }

  FollowerWorld world;
  Speeder* speeder;
};

TEST_F(SpeederTest, CountsEachFollowerOnceWhileInside) {
  Follower* a = Still({0, 0, 0}, "A");
  Still({1, 1, 0}, "B");
  world.Step(2);
  EXPECT_EQ(speeder->GetFollowerOnSpeeder(), 2) << "each follower counted once, whatever touches";
  MoveTo(a, {10, 0, 0});
  EXPECT_EQ(speeder->GetFollowerOnSpeeder(), 1);
}

TEST_F(SpeederTest, AFollowerThatLeavesEarlyStillTimesOutOnce) {
  Follower* a = Still({0, 0, 0}, "A");
  world.Step(2);
  MoveTo(a, {10, 0, 0});
  // The follower left after a few steps, and this second covers the 0.5 s with room to spare.
  // Comparing the whole list of payloads also catches a second timeout.
  world.StepSeconds(1);
  EXPECT_EQ(world.Payloads(Speeder::EVENT_TIMEOUT), (std::vector<std::string>{"object A"}));
  EXPECT_EQ(a->GetSpeeder(), nullptr);
}

TEST_F(SpeederTest, SwitchingOffFreesFollowersBeforeTheCountClears) {
  Follower* a = Still({0, 0, 0}, "A");
  world.Step(2);
  ASSERT_EQ(a->GetSpeeder(), speeder);
  speeder->isActive = false;
  world.Step();
  EXPECT_EQ(world.Count(Speeder::EVENT_DISABLED), 1);
  EXPECT_EQ(a->GetSpeeder(), nullptr);
  EXPECT_EQ(speeder->GetFollowerOnSpeeder(), 0);
  EXPECT_FALSE(speeder->GetComponent<glow::Volume>()->enabled());
  world.Step(2);
  EXPECT_EQ(speeder->GetFollowerOnSpeeder(), 0) << "the exits of the switched-off volume count nothing";

  speeder->MakeActive();
  world.Step(2);
  EXPECT_EQ(speeder->GetFollowerOnSpeeder(), 1);
}

TEST_F(SpeederTest, AnInactiveStartStateIsAnnouncedOnce) {
  speeder->isActive = false;
  // Three steps and one event: the announcement belongs to the change, not to each frame spent
  // off.
  world.Step(3);
  EXPECT_EQ(world.Count(Speeder::EVENT_DISABLED), 1);
}

TEST_F(SpeederTest, NoTimeoutsAreAnnouncedAfterTheFinish) {
  Still({0, 0, 0}, "A");
  world.Step(2);
  EventHandler::DispatchEvent(Player::EVENT_LEVEL_FINISH, std::make_shared<Boolean>(true));
  // Long enough for the 0.5 s to run out, so a timeout held back only for a while would still
  // show.
  world.StepSeconds(1);
  EXPECT_EQ(world.Count(Speeder::EVENT_TIMEOUT), 0);
}

}  // namespace
}  // namespace follower_test
