// Level-1-1 played headless from its input tracks, as the game runs it (with its GUI, whose
// fade to black ends the level): a won run records its result and asks for the status scene;
// a run that leaves a follower behind is booked as it was; a quit goes back to the overworld
// and writes nothing.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/app/runner.h"
#include "engine/base/log.h"
#include "engine/runtime/report.h"
#include "game/camera/camera_focus_point.h"
#include "game/core/game_data.h"
#include "game/level/level.h"
#include "game/level/level_end.h"
#include "game/level/level_start.h"
#include "game/level/player.h"
#include "support/test_world.h"

namespace {

struct LevelRun {
  std::string data;  // the app data folder
  std::vector<glow::RunReport::Event> events;
  std::vector<std::string> loads;  // scenes asked for after the level
  std::vector<std::string> errors;
};

// Plays the level with a track, from a fresh app data folder.
LevelRun Play(const std::string& track, double seconds) {
  LevelRun run;
  run.data = glow::test::TempDir("level-1-1");
  GameData::SetAppDataFolder(run.data);
  glow::Report().Clear();
  glow::ClearErrorLines();
  glow::RunOptions o;
  o.headless = true;
  o.scene = "Level-1-1";
  o.inputFile = std::string(GLOW_TEST_DATA) + "/scenes/" + track;
  o.seconds = seconds;
  o.width = 640;  // the tracks aim at objects and world points, whatever the screen's size
  o.height = 360;
  o.dataDir = run.data;
  EXPECT_EQ(glow::RunGame(o), 0);
  run.events = glow::Report().events;
  for (const auto& l : glow::Report().sceneLoads)
    if (l.name != "Level-1-1") run.loads.push_back(l.name);
  for (const auto& e : glow::ErrorLines()) run.errors.push_back(e.text);
  return run;
}

// The events that tell the story of the run, in order, with their payloads.
std::vector<std::string> Story(const LevelRun& run) {
  static const std::vector<std::string> kept = {
      LevelStart::EVENT_STARTED, Player::EVENT_CHARGING, Player::EVENT_ENERGY_FULL, Player::EVENT_TRIGGERING,
      Player::EVENT_LEVEL_FINISH, LevelEnd::EVENT_FINISHED, Level::EVENT_QUIT, Level::EVENT_TIME_OUT,
      CameraFocusPoint::EVENT_FOCUS, CameraFocusPoint::EVENT_RESET_FOCUS, "GuiEventFadeToBlack"};
  std::vector<std::string> out;
  for (const auto& e : run.events)
    if (std::find(kept.begin(), kept.end(), e.name) != kept.end()) out.push_back(e.name + " " + e.payload);
  return out;
}

double TimeOf(const LevelRun& run, const std::string& name) {
  for (const auto& e : run.events)
    if (e.name == name) return e.time;
  return -1;
}

TEST(Level_1_1, TheWinningTrackFinishesTheLevelAndRecordsIt) {
  LevelRun run = Play("Level-1-1.win.json", 56);
  // Charged at the first station, the switch opens the door and the camera shows what lies
  // behind it; the second station carries the light on to the goal.
  const std::vector<std::string> charge = {"PlayerEventCharging Boolean true", "PlayerEventEnergyFull Boolean true",
                                           "PlayerEventCharging Boolean false"};
  std::vector<std::string> story = {"LevelStartEventStarted Boolean true"};
  story.insert(story.end(), charge.begin(), charge.end());
  story.insert(story.end(), {"PlayerEventTriggering Boolean true", "CameraFocusPointEventFocus CameraFocusPoint on DoorReveal",
                             "CameraFocusPointEventResetFocus CameraFocusPoint on DoorReveal"});
  story.insert(story.end(), charge.begin(), charge.end());
  story.insert(story.end(), {"PlayerEventLevelFinish Boolean true", "LevelEndEventFinished Boolean true",
                             "GuiEventFadeToBlack Boolean true"});
  EXPECT_EQ(Story(run), story);
  const double started = TimeOf(run, LevelStart::EVENT_STARTED);
  const double finished = TimeOf(run, Player::EVENT_LEVEL_FINISH);
  // The goal blows for waitToFinish (4 s) and closes for half as long.
  EXPECT_NEAR(TimeOf(run, LevelEnd::EVENT_FINISHED) - finished, 1.5 * 4, 0.1);
  ASSERT_FALSE(run.loads.empty());
  EXPECT_EQ(run.loads.front(), "LevelStatus");
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();

  GameData saved(run.data);  // as the next start of the game reads it
  auto data = saved.GetLevelData("Level-1-1");
  ASSERT_TRUE(data) << "no record in " << saved.path();
  // The level's clock stands still while the camera shows the door.
  const double shown = TimeOf(run, CameraFocusPoint::EVENT_RESET_FOCUS) - TimeOf(run, CameraFocusPoint::EVENT_FOCUS);
  const double played = finished - started - shown;
  EXPECT_EQ(data->name, "Level-1-1");
  EXPECT_EQ(data->timeMax, 500);
  EXPECT_NEAR(data->timeNeeded, std::ceil(played), 1);
  // However many followers the level holds, the record follows the points formula.
  const int alive = data->followerAlive, rescued = data->followerInGoal;
  EXPECT_LE(rescued, alive);
  EXPECT_NEAR(data->percentFinished, alive > 0 ? 100.0 * rescued / alive : 100.0, 1e-3);
  EXPECT_NEAR(data->points, (rescued * 1000 + (500 - played) / 500 * 999.99) / (alive * 1000 + 999.99) * 1e6, 60);
  EXPECT_TRUE(data->firstTimeBeaten);
  EXPECT_TRUE(data->justBeaten);
  EXPECT_EQ(saved.GetCurrentLevel(), "Level-1-1");
}

TEST(Level_1_1, AFollowerLeftBehindStillFinishesAndTheRecordSaysSo) {
  LevelRun run = Play("Level-1-1.partial.json", 54);
  ASSERT_FALSE(run.loads.empty());
  EXPECT_EQ(run.loads.front(), "LevelStatus");
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  auto data = GameData(run.data).GetLevelData("Level-1-1");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->followerAlive, 3);
  EXPECT_EQ(data->followerInGoal, 2);
  EXPECT_NEAR(data->percentFinished, 100.0 * 2 / 3, 1e-3);
}

TEST(Level_1_1, QuittingGoesBackToTheOverworldAndWritesNothing) {
  LevelRun run = Play("Level-1-1.quit.json", 8);
  EXPECT_EQ(Story(run), (std::vector<std::string>{"LevelStartEventStarted Boolean true", "LevelEventQuit Boolean true",
                                                  "GuiEventFadeToBlack Boolean true"}));
  ASSERT_FALSE(run.loads.empty());
  EXPECT_EQ(run.loads.front(), "Overworld-1") << "no overworld visited yet: the first one";
  // The overworld may save its own record; the level writes none.
  EXPECT_FALSE(GameData(run.data).HasLevelData("Level-1-1"));
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
