// The first levels of world 1, each played headless to its end with its winning track: every
// follower that still exists at the end is carried into the goal, and the saved record says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/level/follower.h"
#include "game/level/level_end.h"
#include "scenes/level_run.h"

namespace {

struct LevelCase {
  const char* scene;
  double seconds;  // long enough for the track, the goal's wind and the fade
  int followers;   // placed in the level
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) { return os << c.scene; }

class World1Level : public ::testing::TestWithParam<LevelCase> {};

int Count(const std::vector<glow::RunReport::Event>& events, const std::string& name) {
  int n = 0;
  for (const auto& e : events) n += e.name == name;
  return n;
}

TEST_P(World1Level, TheWinningTrackBringsEveryFollowerHome) {
  const LevelCase& c = GetParam();
  glow::RunOptions o = level_run::Options(c.scene, std::string(c.scene) + ".win.json", c.seconds);
  const std::string data = o.dataDir;
  o.width = 640;  // the tracks aim at objects and world points, whatever the screen's size
  o.height = 360;
  ASSERT_EQ(glow::RunGame(o), 0);

  const auto& events = glow::Report().events;
  EXPECT_EQ(Count(events, Follower::EVENT_ALIVE), c.followers);
  EXPECT_EQ(Count(events, LevelEnd::EVENT_FINISHED), 1) << "the level was not finished";
  const std::vector<std::string> errors = level_run::Errors();
  EXPECT_TRUE(errors.empty()) << errors.front();

  GameData saved(data);
  auto record = saved.GetLevelData(c.scene);
  ASSERT_TRUE(record) << "no record in " << saved.path();
  EXPECT_GT(record->followerAlive, 0);
  EXPECT_EQ(record->followerInGoal, record->followerAlive) << "every follower left at the end is rescued";
  EXPECT_EQ(record->followerInGoal, Count(events, Follower::EVENT_IN_GOAL));
}

INSTANTIATE_TEST_SUITE_P(Tracks, World1Level,
                         ::testing::Values(LevelCase{"Level-1-1", 30, 3}, LevelCase{"Level-1-2", 32, 3},
                                           LevelCase{"Level-1-3", 38, 3}, LevelCase{"Level-1-4", 40, 3},
                                           LevelCase{"Level-1-6", 90, 7}),
                         [](const auto& info) {
                           std::string name = info.param.scene;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
