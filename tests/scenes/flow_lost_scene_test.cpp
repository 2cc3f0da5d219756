// A scene that cannot be opened never leaves the player on a black screen: it costs one error
// line naming it, and the game goes on to where the change would have led anyway. A save that
// names no overworld scene as the current one (an older game's, a missing world, a level, the
// title, a path) plays on in the first world.
#include <filesystem>

#include "flow_support.h"
#include "game/core/overworld_data.h"

namespace {

namespace fs = std::filesystem;

// A data folder whose save names `overworld` as the current one.
std::string SaveNaming(const std::string& overworld) {
  const std::string data = glow::test::TempDir("flow-lost");
  GameData store(data);
  store.SetCurrentOverworld(overworld);
  EXPECT_TRUE(store.Save());
  return data;
}

int ErrorsNaming(const flow::Run& run, const std::string& scene) {
  int n = 0;
  for (const std::string& line : run.Errors()) n += line.find("'" + scene + "'") != std::string::npos;
  return n;
}

struct Case {
  const char* what;
  std::string stored;   // the current overworld in the save
  const char* from;     // the scene the run starts in
  const char* track;
  double seconds;
  const char* refused;  // how the report names the scene that could not be taken
};

class FlowLostOverworld : public testing::TestWithParam<Case> {};

TEST_P(FlowLostOverworld, GoesOnInTheFirstWorld) {
  const Case& c = GetParam();
  const std::string data = SaveNaming(c.stored);
  const flow::Run run = flow::Play(c.track, data, c.seconds, c.from);
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{c.from, std::string(c.refused) + " (failed)", "Overworld-1"}));
  EXPECT_EQ(run.report["finalScene"], "Overworld-1");
  EXPECT_EQ(ErrorsNaming(run, c.stored), 1) << "one line names the scene that could not be opened";
  EXPECT_EQ(run.Errors().size(), 1u);
  EXPECT_EQ(flow::ReadSave(data)->GetCurrentOverworld(), "Overworld-1");
}

const std::string kSceneFile = std::string(GLOW_SOURCE_DIR) + "/assets/scenes/Level-1-2.json";

INSTANTIATE_TEST_SUITE_P(
    Saves, FlowLostOverworld,
    testing::Values(Case{"TitleMissingWorld", "Overworld-9", "Start", "flow_lost_overworld.json", 8, "Overworld-9"},
                    Case{"TitleLevel", "Level-1-2", "Start", "flow_lost_overworld.json", 8, "Level-1-2"},
                    Case{"TitleTitle", "Start", "Start", "flow_lost_overworld.json", 8, "Start"},
                    Case{"TitlePath", kSceneFile, "Start", "flow_lost_overworld.json", 8, kSceneFile.c_str()},
                    Case{"Quit", "Overworld-9", "Level-1-1", "flow_level_quit.json", 10, "Overworld-9"},
                    Case{"TimeOut", "Overworld-9", "Level-1-1", "flow_level_idle.json", 512, "Overworld-9"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

// The game's assets with a broken scene file (a designer's half-saved edit) in place of one
// of the real ones, or beside them.
std::string AssetsWithBroken(const std::string& scene) {
  const fs::path source = fs::path(GLOW_SOURCE_DIR) / "assets";
  const fs::path copy = glow::test::TempDir("flow-assets");
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
  fs::create_directory(copy / "scenes");
  const std::string file = scene + ".json";
  for (const auto& entry : fs::directory_iterator(source / "scenes"))
    if (entry.path().filename() != file) fs::create_symlink(entry.path(), copy / "scenes" / entry.path().filename());
  std::ofstream(copy / "scenes" / file) << R"({"objects": [{"name": "Broken", "components": [{"type": )";
  return copy.string();
}

// With nowhere else to go, the player stays: here on the map, which opens afresh and fades in.
// (A button for a world with no scene file at all is not shown; a broken file is shown and fails.)
TEST(FlowLostWorld, AWorldButtonNamingAMissingWorldLeavesThePlayerOnTheMap) {
  const std::string data = SaveNaming("Overworld-1");
  {
    GameData store(data);
    auto reached = std::make_shared<OverworldData>();
    reached->name = std::string("Overworld-2");  // from a game that had that world
    store.SetOverworldData(std::string("Overworld-2"), reached);
    ASSERT_TRUE(store.Save());
  }
  const flow::Run run = flow::Play("flow_missing_world.json", data, 12, "Start", AssetsWithBroken("Overworld-2"));
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Overworld-1", "Overworld-2 (failed)", "Overworld-1"}));
  EXPECT_EQ(ErrorsNaming(run, "Overworld-2"), 1);
  EXPECT_EQ(run.Errors().size(), 1u);
  EXPECT_EQ(run.Count("GuiEventFadeFromBlack"), 3) << "the title, the map, and the map again faded in";
}

// The run is saved before the status scene is asked for; without one, the map shows it.
TEST(FlowLostStatus, AFinishedRunGoesStraightToTheMapWithItsResult) {
  const std::string data = SaveNaming("Overworld-1");
  const flow::Run run = flow::Play("flow_level_win.json", data, 62, "Level-1-1", AssetsWithBroken("LevelStatus"));
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Level-1-1", "LevelStatus (failed)", "Overworld-1"}));
  EXPECT_EQ(ErrorsNaming(run, "LevelStatus"), 1);
  EXPECT_EQ(run.Errors().size(), 1u);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventLevelDataUpdated"), 1) << "the map took the run in";
  auto store = flow::ReadSave(data);
  ASSERT_TRUE(store->HasLevelData(std::string("Level-1-1")));
  EXPECT_GT(store->GetLevelData(std::string("Level-1-1"))->bestFollowerInGoal, 0);
}

}  // namespace
