// World 2 played as a player would from a save that finished world 1: the portal beside world
// 1's boss leads to the new map, each level is won with its own winning track, the world gate
// opens once, the boss falls, and the GUI's world buttons switch between both maps. A second
// process then reads every record, and each map's follower count says the same grand total.
#include <array>
#include <string>
#include <vector>

#include "flow_support.h"

namespace {

using flow::LevelCase;

constexpr std::array kWorld2Levels = {LevelCase{"Level-2-1", 6},  LevelCase{"Level-2-2", 7},  LevelCase{"Level-2-3", 8},
                                LevelCase{"Level-2-4", 9},  LevelCase{"Level-2-5", 10}, LevelCase{"Level-2-6", 11},
                                LevelCase{"Level-2-7", 12}, LevelCase{"Level-2-8", 12}};
constexpr int kWorld1Rescued = 48;  // flow::World1Finished

// The follower count each visit of `scene` showed last (the map's total of every world).
std::vector<int> TotalsShown(const flow::Run& run, const std::string& scene) {
  std::vector<int> out;
  for (int nth = 0;; ++nth) {
    const nlohmann::json events = flow::Segment(run, scene, nth);
    if (events.empty()) return out;
    int last = -1;
    for (const auto& e : events)
      if (e["name"] == "LevelOverworldEventFollowerInGoalChanged") last = std::stoi(e["payload"].get<std::string>());
    out.push_back(last);
  }
}

TEST(World2Flow, ThroughThePortalEveryLevelToTheBossAndBackByTheWorldButtons) {
  const auto& [data, run] = flow::World2();
  ASSERT_TRUE(run.report.is_object()) << "the game left no report";

  std::vector<std::string> scenes = {"Start", "Overworld-1", "Overworld-2"};
  for (const LevelCase& c : kWorld2Levels) scenes.insert(scenes.end(), {c.scene, "LevelStatus", "Overworld-2"});
  scenes.insert(scenes.end(), {"Overworld-1", "Overworld-2", "Start"});
  EXPECT_EQ(run.Scenes(), scenes);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
  EXPECT_EQ(run.Count("OverworldWorldChooserEventGoToWorld"), 1) << "the portal";
  EXPECT_EQ(run.Count("GuiWorldChooserEventGoToWorld"), 2) << "world button 1, then 2";
  EXPECT_EQ(run.Count("OverworldLevelChooserEventFirstTimeBeaten"), 8);
  EXPECT_EQ(run.Count("OverworldLevelSplitterEventCleared"), 1) << "the world gate before 2-5";
  EXPECT_EQ(run.Count("FollowerEventInGoal"), run.Count("FollowerEventAlive")) << "a winning track left someone behind";

  auto store = flow::ReadSave(data);
  int rescued = 0;
  float percent = 0, points = 0;
  for (const LevelCase& c : kWorld2Levels) {
    auto level = store->GetLevelData(std::string(c.scene));
    ASSERT_TRUE(level) << c.scene << " has no record";
    EXPECT_EQ(level->followerAlive, c.followers) << c.scene;
    EXPECT_EQ(level->bestFollowerInGoal, c.followers) << c.scene;
    EXPECT_FLOAT_EQ(level->bestPercentFinished, 100) << c.scene;
    EXPECT_FALSE(level->justBeaten) << c.scene << ": the map did not take the result over";
    rescued += level->bestFollowerInGoal;
    percent += level->bestPercentFinished;
    points += level->bestPoints;
  }
  EXPECT_EQ(rescued, 75) << "6 + 7 + 8 + 9 + 10 + 11 + 12, and the boss level's 3 placed and 9 released";
  auto world2 = store->GetOverworldData(std::string("Overworld-2"));
  ASSERT_TRUE(world2) << "world 2 has no record";
  EXPECT_EQ(world2->levelCount, 8);
  EXPECT_EQ(world2->levelBeaten, 8);
  EXPECT_FLOAT_EQ(world2->levelPercent, percent / 8);
  EXPECT_EQ(world2->followerInGoal, rescued);
  EXPECT_FLOAT_EQ(world2->levelPoints, points);
  auto world1 = store->GetOverworldData(std::string("Overworld-1"));
  ASSERT_TRUE(world1) << "world 1 has no record";
  EXPECT_EQ(world1->followerInGoal, kWorld1Rescued);
  EXPECT_EQ(world1->levelBeaten, 8);

  // Both maps count every world: world 1 before the portal, and both after the boss.
  const std::vector<int> onWorld1 = TotalsShown(run, "Overworld-1");
  ASSERT_EQ(onWorld1.size(), 2u);
  EXPECT_EQ(onWorld1[0], kWorld1Rescued);
  EXPECT_EQ(onWorld1[1], kWorld1Rescued + rescued);
  const std::vector<int> onWorld2 = TotalsShown(run, "Overworld-2");
  ASSERT_FALSE(onWorld2.empty());
  EXPECT_EQ(onWorld2.front(), kWorld1Rescued) << "world 2 met for the first time";
  EXPECT_EQ(onWorld2.back(), kWorld1Rescued + rescued);
}

class World2Level : public ::testing::TestWithParam<LevelCase> {};

// Each level's part of the one playthrough: every follower placed is carried into the goal
// and the level is finished once.
TEST_P(World2Level, TheWinningTrackBringsEveryFollowerHome) {
  flow::ExpectEveryFollowerHome(flow::World2(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(World2Tracks, World2Level, ::testing::ValuesIn(kWorld2Levels),
                         [](const auto& info) { return flow::TestName(info.param); });

}  // namespace
