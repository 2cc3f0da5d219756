// A new player's first session: title, intro, the first overworld, the first level won, its
// status screen, the result on the map, back to the title, and the back key quits.
#include "flow_support.h"

namespace {

TEST(FlowNewPlayer, FromTheTitleThroughTheFirstLevelAndBack) {
  const std::string data = glow::test::TempDir("flow-new-player");
  const flow::Run run = flow::Play("flow_new_player.json", data, 150);
  ASSERT_TRUE(run.report.is_object()) << "the game left no report";
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Intro", "Overworld-1", "Level-1-1", "LevelStatus",
                                                   "Overworld-1", "Start"}));
  EXPECT_LT(run.report["frames"].get<int>(), 150 * 60) << "the back key on the title should end the game";
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();

  // Every scene change came from a finished fade, and nothing faded out twice.
  EXPECT_EQ(run.Count("GuiEventFadeToBlack"), 6);
  EXPECT_EQ(run.Count("IntroEventIntroAlreadyPlayed"), 0);  // no skip button for a new player
  EXPECT_EQ(run.Count("OverworldLevelChooserEventFirstTimeBeaten"), 1);
  EXPECT_EQ(run.Count("OverworldLevelChooserEventPrevFirstTimeBeaten"), 1);
  EXPECT_EQ(run.Count("LevelOverworldEventSaved"), 1);

  // A second process reads what the first one saved.
  auto store = flow::ReadSave(data);
  ASSERT_TRUE(store->HasPlayData());
  EXPECT_EQ(store->GetCurrentOverworld(), std::string("Overworld-1"));
  auto level = store->GetLevelData(std::string("Level-1-1"));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->bestFollowerInGoal, level->followerInGoal);
  EXPECT_FLOAT_EQ(level->bestPercentFinished, level->percentFinished);
  EXPECT_FALSE(level->justBeaten);
  EXPECT_FALSE(level->firstTimeBeaten);
  EXPECT_FLOAT_EQ(level->points, level->bestPoints);  // signed out: points count only signed in
  auto world = store->GetOverworldData(std::string("Overworld-1"));
  ASSERT_TRUE(world);
  EXPECT_EQ(world->levelCount, 4);
  EXPECT_EQ(world->levelBeaten, 1);
  EXPECT_FLOAT_EQ(world->levelPercent, level->bestPercentFinished / 4);
  EXPECT_EQ(world->followerInGoal, level->bestFollowerInGoal);
  EXPECT_EQ(world->followerAlive, level->followerAlive);
}

}  // namespace
