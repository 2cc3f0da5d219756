// A new player's first session: title, intro, the first overworld, whose first entrance leads
// through the training (two lessons, "T-1" won with every follower, the outro), back on the
// map the same entrance now into the first level, won, its status screen, the result on the
// map, back to the title, and the back key quits. The player agreed to the local games
// service before (a reset keeps the profile), so the training achievement unlocks.
#include "flow_support.h"
#include "game/services/service_settings.h"

namespace {

TEST(FlowNewPlayer, FromTheTitleThroughTheTrainingAndTheFirstLevelAndBack) {
  const auto& [data, run] = flow::NewPlayer();
  ASSERT_TRUE(run.report.is_object()) << "the game left no report";
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Intro", "Overworld-1", "Training-1", "Training-2", "T-1",
                                                   "Training-Outro", "Overworld-1", "Level-1-1", "LevelStatus",
                                                   "Overworld-1", "Start"}));
  EXPECT_LT(run.report["frames"].get<int>(), 300 * 60) << "the back key on the title should end the game";
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();

  // Every scene change but the first lesson's own came from a finished fade, and nothing
  // faded out twice.
  EXPECT_EQ(run.Count("GuiEventFadeToBlack"), 10);
  EXPECT_EQ(run.Count("IntroEventIntroAlreadyPlayed"), 0);  // no skip button for a new player
  EXPECT_EQ(run.Count("IntroTutorialEventAlreadyPlayed"), 0);  // nor in the lessons, nor after a first finish
  EXPECT_EQ(run.Count("OverworldLevelChooserEventFirstTimeBeaten"), 1);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventPrevFirstTimeBeaten"), 1);
  // The hand showed the switch and the goal; the player never ran out of light, so no hint 2.
  EXPECT_EQ(run.Count("PlayerEventNoEnergy"), 0);

  // A second process reads what the first one saved.
  auto store = flow::ReadSave(data);
  ASSERT_TRUE(store->HasPlayData());
  EXPECT_EQ(store->GetCurrentOverworld(), std::string("Overworld-1"));
  auto training = store->GetLevelData(std::string("T-1"));
  ASSERT_TRUE(training);
  EXPECT_EQ(training->followerAlive, 3);
  EXPECT_EQ(training->bestFollowerInGoal, 3);
  EXPECT_FLOAT_EQ(training->bestPercentFinished, 100);
  EXPECT_FALSE(training->justBeaten);
  EXPECT_FALSE(training->firstTimeBeaten);
  EXPECT_TRUE(LocalProfile::Load(data).Unlocked(std::string(service_ids::achievement_training_completed)));

  auto level = store->GetLevelData(std::string("Level-1-1"));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->bestFollowerInGoal, level->followerInGoal);
  EXPECT_FLOAT_EQ(level->bestPercentFinished, level->percentFinished);
  EXPECT_FALSE(level->justBeaten);
  EXPECT_FALSE(level->firstTimeBeaten);
  EXPECT_FLOAT_EQ(level->points, level->bestPoints);
  auto world = store->GetOverworldData(std::string("Overworld-1"));
  ASSERT_TRUE(world);
  // The training is no level of the world.
  EXPECT_EQ(world->levelCount, 8);
  EXPECT_EQ(world->levelBeaten, 1);
  EXPECT_FLOAT_EQ(world->levelPercent, level->bestPercentFinished / 8);
  EXPECT_EQ(world->followerInGoal, level->bestFollowerInGoal);
  EXPECT_EQ(world->followerAlive, level->followerAlive);
}

}  // namespace
