// World 1's boss level played headless. Its opening: the start switch sends the camera to the
// mother, she opens and releases her first three followers, and the creature knocks her head
// off, which turns the camera to her again for the first round of arms. Its partial track wins
// the fight but leaves some followers to the mother on the way out. (The winning track is played
// with the other world-1 levels.)
#include <gtest/gtest.h>

#include "scenes/flow_support.h"

namespace {

TEST(Level1_8, TheFightOpensAndTheFirstKnockHurtsTheMother) {
  const std::string data = glow::test::TempDir("level-1-8") + "/data";
  const flow::Run run = flow::Play("Level-1-8.opening.json", data, 12.5, "Level-1-8");
  EXPECT_EQ(run.Errors(), std::vector<std::string>{});
  EXPECT_EQ(run.Count("FollowerEventAlive"), 3) << "the mother's first opening";
  const double started = run.FirstTime("PlayerEventTriggering");
  ASSERT_GT(started, 0) << "the creature rested on the start switch";
  EXPECT_EQ(run.Count("CameraFocusPointEventFocus"), 2) << "on the start, then on the knock";
  EXPECT_EQ(run.Count("CameraFocusPointEventResetFocus"), 2) << "back to the creature after each";
  EXPECT_EQ(run.Count("SuckerEventDisabled"), 4 + 1) << "the suckers closed at the start, then her knock";
}

TEST(Level1_8, LeavingFollowersToTheMotherStillFinishesTheLevel) {
  const std::string data = glow::test::TempDir("level-1-8-partial") + "/data";
  const flow::Run run = flow::Play("Level-1-8.partial.json", data, 95, "Level-1-8");
  EXPECT_EQ(run.Errors(), std::vector<std::string>{});
  EXPECT_EQ(run.Count("FollowerEventAlive"), 9) << "all three openings";
  EXPECT_EQ(run.Count("LevelEndEventFinished"), 1);
  const int home = run.Count("FollowerEventInGoal");
  EXPECT_GT(home, 0);
  EXPECT_LT(home, 9) << "some were left behind";
}

}  // namespace
