// A second run of a level that goes worse than the first keeps the level's best values.
#include <filesystem>

#include "flow_support.h"

namespace {

TEST(FlowWorseRun, ASlowerSecondRunKeepsTheBestValues) {
  // Goes on from the new player's session, in a copy of its data folder.
  const flow::Session& before = flow::NewPlayer();
  ASSERT_TRUE(before.run.report.is_object());
  const std::string data = glow::test::TempDir("flow-worse-run");
  std::filesystem::copy(before.data, data, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const auto first = *flow::ReadSave(data)->GetLevelData(std::string("Level-1-1"));

  const flow::Run run = flow::Play("flow_worse_run.json", data, 150);
  ASSERT_TRUE(run.report.is_object());
  // A saved game starts on the overworld it was left on, without the intro.
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Overworld-1", "Level-1-1", "LevelStatus", "Overworld-1", "Start"}));
  EXPECT_EQ(run.Count("OverworldLevelChooserEventLevelDataUpdated"), 1);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventFirstTimeBeaten"), 0);

  auto store = flow::ReadSave(data);
  auto level = store->GetLevelData(std::string("Level-1-1"));
  ASSERT_TRUE(level);
  EXPECT_GT(level->timeNeeded, first.timeNeeded);
  EXPECT_EQ(level->bestFollowerInGoal, first.bestFollowerInGoal);
  EXPECT_FLOAT_EQ(level->bestPercentFinished, first.bestPercentFinished);
  EXPECT_FLOAT_EQ(level->bestPoints, first.bestPoints);
  EXPECT_FALSE(level->justBeaten);
}

}  // namespace
