// The levels of world 1, each won with its winning track inside one playthrough of the world
// (the new player's session for the first level, its continuation for the others, see
// flow_support.h): every follower placed is carried into the goal, the level is finished once,
// and the saved record says so. Each track plays once in this program, there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow_support.h"

namespace {

struct LevelCase {
  const char* scene;
  int followers;  // placed in the level
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) { return os << c.scene; }

class World1Level : public ::testing::TestWithParam<LevelCase> {};

TEST_P(World1Level, TheWinningTrackBringsEveryFollowerHome) {
  const LevelCase& c = GetParam();
  const flow::Session& session = std::string(c.scene) == "Level-1-1" ? flow::NewPlayer() : flow::World1();
  ASSERT_TRUE(session.run.report.is_object()) << "the playthrough left no report";
  const nlohmann::json events = flow::Segment(session.run, c.scene);
  ASSERT_FALSE(events.empty()) << c.scene << " was never played";
  EXPECT_EQ(flow::CountNamed(events, "FollowerEventAlive"), c.followers);
  EXPECT_EQ(flow::CountNamed(events, "FollowerEventInGoal"), c.followers) << "every follower rescued";
  EXPECT_EQ(flow::CountNamed(events, "LevelEndEventFinished"), 1) << "the level was not finished";

  auto record = flow::ReadSave(session.data)->GetLevelData(std::string(c.scene));
  ASSERT_TRUE(record) << "no record of " << c.scene;
  EXPECT_EQ(record->followerAlive, c.followers);
  EXPECT_EQ(record->bestFollowerInGoal, c.followers);
}

INSTANTIATE_TEST_SUITE_P(Tracks, World1Level,
                         ::testing::Values(LevelCase{"Level-1-1", 3}, LevelCase{"Level-1-2", 4}, LevelCase{"Level-1-3", 5},
                                           LevelCase{"Level-1-4", 6}, LevelCase{"Level-1-5", 6}, LevelCase{"Level-1-6", 7},
                                           LevelCase{"Level-1-7", 8}, LevelCase{"Level-1-8", 9}),
                         [](const auto& info) {
                           std::string name = info.param.scene;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
