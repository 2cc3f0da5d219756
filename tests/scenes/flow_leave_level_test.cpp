// Quitting a level with the back key returns to the overworld without a record: the map
// shows no result and saves nothing for the level.
#include "flow_support.h"

namespace {

TEST(FlowLeaveLevel, QuittingALevelReturnsToTheOverworldWithoutARecord) {
  const std::string data = glow::test::TempDir("flow-quit");
  const flow::Run run = flow::Play("flow_leave_level.json", data, 90);
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Intro", "Overworld-1", "Level-1-1", "Overworld-1", "Start"}));
  EXPECT_EQ(run.Count("LevelEventQuit"), 1);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventLevelDataUpdated"), 0);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventPrevFirstTimeBeaten"), 0);
  auto store = flow::ReadSave(data);
  EXPECT_FALSE(store->HasLevelData(std::string("Level-1-1")));
  EXPECT_EQ(store->GetOverworldData(std::string("Overworld-1"))->levelBeaten, 0);
}

}  // namespace
