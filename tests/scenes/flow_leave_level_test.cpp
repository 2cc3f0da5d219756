// Leaving a level unfinished, by the back key or by running out of time, returns to the
// overworld without a record: the map shows no result and saves nothing for the level.
#include "flow_support.h"

namespace {

struct Leaving {
  const char* name;
  const char* track;
  double seconds;
  const char* how;      // the level's event for this way out
  const char* notHow;   // the other way's, which must not come
};

class FlowLeaveLevel : public testing::TestWithParam<Leaving> {};

TEST_P(FlowLeaveLevel, ReturnsToTheOverworldWithoutARecord) {
  const Leaving& c = GetParam();
  const std::string data = glow::test::TempDir(std::string("flow-") + c.name);
  const flow::Run run = flow::Play(c.track, data, c.seconds);
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Intro", "Overworld-1", "Level-1-1", "Overworld-1", "Start"}));
  EXPECT_EQ(run.Count(c.how), 1);
  EXPECT_EQ(run.Count(c.notHow), 0);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventLevelDataUpdated"), 0);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventPrevFirstTimeBeaten"), 0);
  auto store = flow::ReadSave(data);
  EXPECT_FALSE(store->HasLevelData(std::string("Level-1-1")));
  EXPECT_EQ(store->GetOverworldData(std::string("Overworld-1"))->levelBeaten, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, FlowLeaveLevel,
                         testing::Values(Leaving{"Quit", "flow_leave_level.json", 90, "LevelEventQuit", "LevelEventTimeOut"},
                                         // Nobody moves after the start tap.
                                         Leaving{"TimeOut", "flow_time_out.json", 600, "LevelEventTimeOut", "LevelEventQuit"}),
                         [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

// The counter shows 500 down to 0; the time-out comes in the second after that, and the GUI
// shows it before the map comes back.
TEST(FlowTimeOut, ComesAfterFiveHundredSecondsOfPlay) {
  const flow::Run run = flow::Play("flow_time_out.json", glow::test::TempDir("flow-time-out"), 600);
  ASSERT_TRUE(run.report.is_object());
  const double played = run.FirstTime("LevelEventTimeOut") - run.FirstTime("LevelStartEventStarted");
  EXPECT_GT(played, 501.0);
  EXPECT_LT(played, 502.0);
  EXPECT_GT(run.FirstTime("GuiEventTimeOut"), run.FirstTime("LevelEventTimeOut"));
}

}  // namespace
