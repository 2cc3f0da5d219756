// The levels of world 1, each won with its winning track inside one playthrough of the world
// (the new player's session for the first level, its continuation for the others, see
// flow_support.h): every follower placed is carried into the goal, the level is finished once,
// and the saved record says so. Each track plays once in this program, there.
#include <gtest/gtest.h>

#include <string>

#include "flow_support.h"

namespace {

using flow::LevelCase;

class World1Level : public ::testing::TestWithParam<LevelCase> {};

TEST_P(World1Level, TheWinningTrackBringsEveryFollowerHome) {
  const LevelCase& c = GetParam();
  const flow::Session& session = std::string(c.scene) == "Level-1-1" ? flow::NewPlayer() : flow::World1();
  flow::ExpectEveryFollowerHome(session, c);

  auto record = flow::ReadSave(session.data)->GetLevelData(std::string(c.scene));
  ASSERT_TRUE(record) << "no record of " << c.scene;
  EXPECT_EQ(record->followerAlive, c.followers);
  EXPECT_EQ(record->bestFollowerInGoal, c.followers);
}

INSTANTIATE_TEST_SUITE_P(Tracks, World1Level, ::testing::ValuesIn(flow::LevelsOf(1)),
                         [](const auto& info) { return flow::TestName(info.param); });

}  // namespace
