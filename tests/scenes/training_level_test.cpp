// The training level played by a player who dawdles at the start until the light is gone: the
// hand shows the gesture, then the station, then the switch and the goal, and the player still
// wins with every follower. (The winning track is played by the new player's flow.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/camera_focus_point.h"
#include "game/level/follower.h"
#include "game/level/level_end.h"
#include "game/level/player.h"
#include "scenes/level_run.h"

namespace {

std::vector<double> Times(const std::string& name) {
  std::vector<double> out;
  for (const auto& e : glow::Report().events)
    if (e.name == name) out.push_back(e.time);
  return out;
}

TEST(TrainingLevel, OutOfLightOnceTheHandShowsTheStationAndThePlayerStillWins) {
  const glow::RunOptions o = level_run::Options("T-1", "T-1.nolight.json", 95);
  const std::string data = o.dataDir;
  ASSERT_EQ(glow::RunGame(o), 0);
  const std::vector<std::string> errors = level_run::Errors();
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
