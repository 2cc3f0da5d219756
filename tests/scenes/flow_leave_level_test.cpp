// Leaving a level unfinished, by the back key or by running out of time, returns to the
// overworld without a record: the map shows no result and saves nothing for the level.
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

// Nobody moves after the start tap: the clock runs out after 500 seconds of play.
TEST(FlowLeaveLevel, RunningOutOfTimeReturnsToTheOverworldWithoutARecord) {
  const std::string data = glow::test::TempDir("flow-time-out");
  const flow::Run run = flow::Play("flow_time_out.json", data, 600);
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Intro", "Overworld-1", "Level-1-1", "Overworld-1", "Start"}));
  EXPECT_EQ(run.Count("LevelEventTimeOut"), 1);
  // The counter shows 500 down to 0; the time-out comes in the second after that.
  const double played = run.FirstTime("LevelEventTimeOut") - run.FirstTime("LevelStartEventStarted");
  EXPECT_GT(played, 501.0);
  EXPECT_LT(played, 502.0);
  EXPECT_GT(run.FirstTime("GuiEventTimeOut"), run.FirstTime("LevelEventTimeOut"));
  EXPECT_EQ(run.Count("LevelEventQuit"), 0);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventLevelDataUpdated"), 0);
  auto store = flow::ReadSave(data);
  EXPECT_FALSE(store->HasLevelData(std::string("Level-1-1")));
  EXPECT_EQ(store->GetOverworldData(std::string("Overworld-1"))->levelBeaten, 0);
}

}  // namespace
