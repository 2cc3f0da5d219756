// Worlds 2 and on, each played as a player would from a save that finished the worlds before
// it: the portal beside the last boss leads to the new map, each level is won with its own
// winning track, the world gate opens once, the boss falls, and the GUI's world buttons switch
// to the map before and back. A second process then reads every record, and each map's
// follower count says the same grand total. Each world's playthrough is a CTest entry of its
// own (World2..., World3...), so they run side by side.
#include <string>
#include <vector>

#include "flow_support.h"

namespace {

using flow::LevelCase;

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

class WorldFlow : public ::testing::TestWithParam<int> {};

TEST_P(WorldFlow, ThroughThePortalEveryLevelToTheBossAndBackByTheWorldButtons) {
  const int world = GetParam();
  const std::string map = flow::MapOf(world), before = flow::MapOf(world - 1);
  const auto& [data, run] = flow::WorldPlaythrough(world);
  ASSERT_TRUE(run.report.is_object()) << "the game left no report";

  // The last world's map ends in a portal to the outro, which returns to world 1's map (a full
  // clear too, while the special world is not built); the world buttons then lead here and back.
  const bool last = world == flow::kLastWorld;
  std::vector<std::string> scenes = {"Start", before, map};
  for (const LevelCase& c : flow::LevelsOf(world)) scenes.insert(scenes.end(), {c.scene, "LevelStatus", map});
  if (last) scenes.insert(scenes.end(), {"Outro", flow::MapOf(1), map, before, "Start"});
  else scenes.insert(scenes.end(), {before, map, "Start"});
  EXPECT_EQ(run.Scenes(), scenes);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
  EXPECT_EQ(run.Count("OverworldWorldChooserEventGoToWorld"), last ? 2 : 1) << "the portal (and the outro's)";
  EXPECT_EQ(run.Count("GuiWorldChooserEventGoToWorld"), 2) << "the world button of the world before, then this one's";
  EXPECT_EQ(run.Count("OverworldLevelChooserEventFirstTimeBeaten"), 8);
  EXPECT_EQ(run.Count("OverworldLevelSplitterEventCleared"), 1) << "the world gate before the fifth level";
  EXPECT_EQ(run.Count("FollowerEventInGoal"), run.Count("FollowerEventAlive")) << "a winning track left someone behind";

  auto store = flow::ReadSave(data);
  int rescued = 0, rescuedBefore = 0;
  float percent = 0, points = 0;
  for (const LevelCase& c : flow::LevelsOf(world)) {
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
  EXPECT_EQ(rescued, flow::RescuedIn(world));
  auto record = store->GetOverworldData(map);
  ASSERT_TRUE(record) << map << " has no record";
  EXPECT_EQ(record->levelCount, 8);
  EXPECT_EQ(record->levelBeaten, 8);
  EXPECT_FLOAT_EQ(record->levelPercent, percent / 8);
  EXPECT_EQ(record->followerInGoal, rescued);
  EXPECT_FLOAT_EQ(record->levelPoints, points);
  for (int w = 1; w < world; ++w) {
    auto earlier = store->GetOverworldData(flow::MapOf(w));
    ASSERT_TRUE(earlier) << flow::MapOf(w) << " has no record";
    EXPECT_EQ(earlier->followerInGoal, flow::RescuedIn(w)) << flow::MapOf(w) << " changed";
    EXPECT_EQ(earlier->levelBeaten, 8);
    rescuedBefore += flow::RescuedIn(w);
  }

  // Both maps count every world: the map before the portal, then both after the boss.
  const std::vector<int> onBefore = TotalsShown(run, before);
  ASSERT_EQ(onBefore.size(), 2u);
  EXPECT_EQ(onBefore[0], rescuedBefore);
  EXPECT_EQ(onBefore[1], rescuedBefore + rescued);
  const std::vector<int> onThis = TotalsShown(run, map);
  ASSERT_FALSE(onThis.empty());
  EXPECT_EQ(onThis.front(), rescuedBefore) << map << " met for the first time";
  EXPECT_EQ(onThis.back(), rescuedBefore + rescued);
}

INSTANTIATE_TEST_SUITE_P(World2, WorldFlow, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(World3, WorldFlow, ::testing::Values(3));
INSTANTIATE_TEST_SUITE_P(World4, WorldFlow, ::testing::Values(4));
INSTANTIATE_TEST_SUITE_P(World5, WorldFlow, ::testing::Values(5));

// Each level's part of its world's one playthrough.
struct WorldLevel {
  int world;
  LevelCase level;
};
std::vector<WorldLevel> LevelsOfWorld(int world) {
  std::vector<WorldLevel> out;
  for (const LevelCase& c : flow::LevelsOf(world)) out.push_back({world, c});
  return out;
}

class WorldLevelTrack : public ::testing::TestWithParam<WorldLevel> {};

TEST_P(WorldLevelTrack, TheWinningTrackBringsEveryFollowerHome) {
  flow::ExpectEveryFollowerHome(flow::WorldPlaythrough(GetParam().world), GetParam().level);
}

auto LevelName = [](const auto& info) { return flow::TestName(info.param.level); };
INSTANTIATE_TEST_SUITE_P(World2Tracks, WorldLevelTrack, ::testing::ValuesIn(LevelsOfWorld(2)), LevelName);
INSTANTIATE_TEST_SUITE_P(World3Tracks, WorldLevelTrack, ::testing::ValuesIn(LevelsOfWorld(3)), LevelName);
INSTANTIATE_TEST_SUITE_P(World4Tracks, WorldLevelTrack, ::testing::ValuesIn(LevelsOfWorld(4)), LevelName);
INSTANTIATE_TEST_SUITE_P(World5Tracks, WorldLevelTrack, ::testing::ValuesIn(LevelsOfWorld(5)), LevelName);

// The outro after the last world: it shows the mean completion of the five worlds' maps and,
// the special world not being built, returns to world 1's map whether or not all is cleared.
TEST(Outro, ShowsTheClearRateOfTheFiveWorldsAndReturnsToTheFirstMap) {
  struct Case {
    float world3Percent;
    const char* shown;
  };
  for (const Case& c : {Case{100, "100%"}, Case{50, "90%"}}) {
    const std::string data = glow::test::TempDir("flow-outro");
    flow::WorldsFinished(data, 5);
    {
      GameData store(data);
      auto world = store.GetOverworldData(flow::MapOf(3));
      ASSERT_TRUE(world);
      world->levelPercent = c.world3Percent;
      store.SetOverworldData(flow::MapOf(3), world);
      ASSERT_TRUE(store.Save());
    }
    const flow::Run run = flow::Play("", data, 90, "Outro");
    EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Outro", flow::MapOf(1)})) << c.shown;
    std::vector<std::string> shown;
    for (const auto& n : run.report["notes"])
      if (n["kind"] == "clearRate") shown.push_back(n["text"].get<std::string>());
    EXPECT_EQ(shown, std::vector<std::string>{c.shown});
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
  }
}

}  // namespace
