// World 1 played through as a player would, going on from the new player's session (training
// and the first level done there): each level won with its own winning track, the map moving the
// creature on to each new entrance, one push past the world gate (which opens: the first four
// levels rescue more than it asks for), the boss, and back to the title. A second process then
// reads the world's record. A run from a save a few followers short shows the gate refusing.
#include <array>
#include <numeric>

#include "flow_support.h"

namespace {

const std::vector<flow::LevelCase>& kLevels = flow::LevelsOf(1);

TEST(FlowWorld1, EveryLevelWonInOrderPastTheGateToTheBoss) {
  const auto& [data, run] = flow::World1();
  ASSERT_TRUE(run.report.is_object()) << "the game left no report";

  std::vector<std::string> scenes = {"Start", "Overworld-1"};
  for (size_t i = 1; i < kLevels.size(); ++i) scenes.insert(scenes.end(), {kLevels[i].scene, "LevelStatus", "Overworld-1"});
  scenes.push_back("Start");
  EXPECT_EQ(run.Scenes(), scenes);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
  EXPECT_EQ(run.Count("OverworldLevelChooserEventFirstTimeBeaten"), 7);
  EXPECT_EQ(run.Count("OverworldLevelSplitterEventClear"), 1);
  EXPECT_EQ(run.Count("OverworldLevelSplitterEventCleared"), 1);
  EXPECT_EQ(run.Count("FollowerEventInGoal"), run.Count("FollowerEventAlive")) << "a winning track left someone behind";

  auto store = flow::ReadSave(data);
  int rescued = 0, alive = 0;
  float percent = 0, points = 0;
  for (const flow::LevelCase& c : kLevels) {
    const char* name = c.scene;
    auto level = store->GetLevelData(std::string(name));
    ASSERT_TRUE(level) << name << " has no record";
    EXPECT_EQ(level->bestFollowerInGoal, level->followerAlive) << name;
    EXPECT_FLOAT_EQ(level->bestPercentFinished, 100) << name;
    EXPECT_FALSE(level->justBeaten) << name << ": the map did not take the result over";
    rescued += level->bestFollowerInGoal;
    alive += level->followerAlive;
    percent += level->bestPercentFinished;
    points += level->bestPoints;
  }
  auto world = store->GetOverworldData(std::string("Overworld-1"));
  ASSERT_TRUE(world);
  EXPECT_EQ(world->levelCount, 8);
  EXPECT_EQ(world->levelBeaten, 8);
  EXPECT_FLOAT_EQ(world->levelPercent, percent / 8);
  EXPECT_EQ(world->followerInGoal, rescued);
  EXPECT_EQ(world->followerAlive, alive);
  EXPECT_FLOAT_EQ(world->levelPoints, points);
  EXPECT_EQ(rescued, 48) << "3 + 4 + 5 + 6 + 6 + 7 + 8 + 9 placed";
}

// The first four levels finished with three followers each: twelve, three short of the gate.
void FirstHalfWithTwelve(const std::string& data) {
  flow::TrainingDone(data);
  GameData store(data);
  for (int i = 0; i < 4; ++i) {
    auto level = std::make_shared<LevelData>();
    level->name = kLevels[i].scene;
    level->followerAlive = 5;
    level->followerInGoal = level->bestFollowerInGoal = 3;
    level->percentFinished = level->bestPercentFinished = 60;
    store.SetLevelData(kLevels[i].scene, level);
  }
  store.SetCurrentLevel(std::string("Level-1-4"));
  ASSERT_TRUE(store.Save());
}

TEST(FlowWorld1, TheGateRefusesAPlayerShortOfItsCount) {
  const std::string data = glow::test::TempDir("flow-world-1-gate");
  FirstHalfWithTwelve(data);
  const flow::Run run = flow::Play("flow_world_1_gate.json", data, 60);
  ASSERT_TRUE(run.report.is_object());
  // The creature went on to the gate, which stayed shut, and so did the entrance behind it.
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Overworld-1", "Start"}));
  EXPECT_EQ(run.Count("OverworldLevelSplitterEventClear"), 0);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventGoIn"), 0);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
  bool leftTheFourth = false;
  for (auto& e : run.report["events"])
    leftTheFourth |= e["name"] == "OverworldLevelChooserEventLeave" && e["payload"] == "LevelData Level-1-4";
  EXPECT_TRUE(leftTheFourth) << "the creature never went on towards the gate";
}

}  // namespace
