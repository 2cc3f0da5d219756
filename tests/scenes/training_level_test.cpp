// The training level played by a player who dawdles at the start until the light is gone: the
// hand shows the gesture, then the station, then the switch and the goal, and the player still
// wins with every follower. (The winning track is played by the new player's flow.)
#include "test_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/runner.h"
#include "engine/base/log.h"
#include "engine/runtime/report.h"
#include "game/camera/camera_focus_point.h"
#include "game/core/game_data.h"
#include "game/level/follower.h"
#include "game/level/level_end.h"
#include "game/level/player.h"
#include "support/test_world.h"

namespace {

std::vector<double> Times(const std::string& name) {
  std::vector<double> out;
  for (const auto& e : glow::Report().events)
    if (e.name == name) out.push_back(e.time);
  return out;
}

TEST(TrainingLevel, OutOfLightOnceTheHandShowsTheStationAndThePlayerStillWins) {
  const std::string data = glow::test::TempDir("training-level") + "/data";
  std::filesystem::create_directories(data);
  GameData::SetAppDataFolder(data);
  glow::Report().Clear();
  glow::ClearErrorLines();
  glow::RunOptions o;
  o.headless = true;
  o.scene = "T-1";
  o.inputFile = std::string(GLOW_TEST_DATA) + "/scenes/T-1.nolight.json";
  o.seconds = 95;
  o.dataDir = data;
  o.mute = true;
  ASSERT_EQ(glow::RunGame(o), 0);
  std::vector<std::string> errors;
  for (const auto& e : glow::ErrorLines()) errors.push_back(e.text);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Hints 1, 2, 3 and 5, each turning the camera once; hint 2 half a second after the light went.
  const std::vector<double> focus = Times(CameraFocusPoint::EVENT_FOCUS);
  const std::vector<double> noEnergy = Times(Player::EVENT_NO_ENERGY);
  ASSERT_EQ(focus.size(), 4u);
  ASSERT_EQ(noEnergy.size(), 1u);
  EXPECT_NEAR(focus[0], 10, 0.1) << "hint 1 after ten seconds without progress";
  EXPECT_NEAR(focus[1] - noEnergy[0], 0.5, 0.05);
  EXPECT_EQ(Times(CameraFocusPoint::EVENT_RESET_FOCUS).size(), 4u) << "every hint gives control back";

  EXPECT_EQ(Times(LevelEnd::EVENT_FINISHED).size(), 1u);
  auto record = GameData(data).GetLevelData(std::string("T-1"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->followerAlive, 3);
  EXPECT_EQ(record->followerInGoal, 3);
  EXPECT_EQ(glow::Report().sceneLoads.back().name, "Training-Outro");
}

}  // namespace
