// Leaving a level unfinished, by the back key or by running out of time, returns to the
// overworld without a record: the map shows no result and saves nothing for the level.
#include <map>

#include "flow_support.h"

namespace {

struct Leaving {
  const char* name;
  const char* track;
  double seconds;
  const char* how;      // the level's event for this way out
  const char* notHow;   // the other way's, which must not come
};

// Each way out is played once, however many tests look at it: the time-out alone is over 30,000
// frames.
struct Played {
  std::string data;
  flow::Run run;
};
const Played& Play(const Leaving& c) {
  static std::map<std::string, Played> runs;
  auto [it, fresh] = runs.try_emplace(c.name);
  if (fresh) {
    it->second.data = glow::test::TempDir(std::string("flow-") + c.name);
    flow::TrainingDone(it->second.data);
    it->second.run = flow::Play(c.track, it->second.data, c.seconds);
  }
  return it->second;
}

const Leaving kQuit{"Quit", "flow_leave_level.json", 90, "LevelEventQuit", "LevelEventTimeOut"};
// Nobody moves after the start tap.
const Leaving kTimeOut{"TimeOut", "flow_time_out.json", 600, "LevelEventTimeOut", "LevelEventQuit"};

class FlowLeaveLevel : public testing::TestWithParam<Leaving> {};

TEST_P(FlowLeaveLevel, ReturnsToTheOverworldWithoutARecord) {
  const Leaving& c = GetParam();
  const auto& [data, run] = Play(c);
  ASSERT_TRUE(run.report.is_object());
  // A player past the training: the saved game starts on the map.
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Overworld-1", "Level-1-1", "Overworld-1", "Start"}));
  EXPECT_EQ(run.Count(c.how), 1);
  EXPECT_EQ(run.Count(c.notHow), 0);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventLevelDataUpdated"), 0);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventPrevFirstTimeBeaten"), 0);
  auto store = flow::ReadSave(data);
  EXPECT_FALSE(store->HasLevelData(std::string("Level-1-1")));
  EXPECT_EQ(store->GetOverworldData(std::string("Overworld-1"))->levelBeaten, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, FlowLeaveLevel,
                         testing::Values(kQuit, kTimeOut),
                         [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

// The counter shows 500 down to 0; the time-out comes in the second after that, and the GUI
// shows it before the map comes back.
TEST(FlowTimeOut, ComesAfterFiveHundredSecondsOfPlay) {
  const flow::Run& run = Play(kTimeOut).run;
  ASSERT_TRUE(run.report.is_object());
  const double played = run.FirstTime("LevelEventTimeOut") - run.FirstTime("LevelStartEventStarted");
  EXPECT_GT(played, 501.0);
  EXPECT_LT(played, 502.0);
  EXPECT_GT(run.FirstTime("GuiEventTimeOut"), run.FirstTime("LevelEventTimeOut"));
}

}  // namespace
