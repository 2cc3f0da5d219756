// The training finished with a follower left behind: the outro plays its other ending, no
// achievement, and the first entrance keeps leading into the training, whose lessons the
// player may now skip.
#include "flow_support.h"
#include "game/services/service_settings.h"

namespace {

TEST(FlowTrainingPartial, AFollowerLeftBehindSendsThePlayerThroughTheTrainingAgain) {
  const std::string data = glow::test::TempDir("flow-training-partial");
  flow::SignedInBefore(data);
  const flow::Run run = flow::Play("flow_training_partial.json", data, 200);
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Start", "Intro", "Overworld-1", "Training-1", "Training-2", "T-1",
                                                   "Training-Outro", "Overworld-1", "Training-1", "Training-2", "T-1",
                                                   "Overworld-1", "Start"}));
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();

  // Skip offered only once "T-1" had a record: by both lessons of the second pass, not by the
  // outro of a first finish; each skip took its own way out.
  EXPECT_EQ(run.Count("IntroTutorialEventAlreadyPlayed"), 2);
  EXPECT_GT(run.FirstTime("IntroTutorialEventAlreadyPlayed"), run.FirstTime("LevelStartEventStarted"));
  EXPECT_EQ(run.Count("TutorialEventLoadScene"), 1);
  EXPECT_EQ(run.Count("IntroTutorialEventLoadScene"), 3);
  EXPECT_EQ(run.Count("LevelEventQuit"), 1);

  auto store = flow::ReadSave(data);
  auto training = store->GetLevelData(std::string("T-1"));
  ASSERT_TRUE(training);
  EXPECT_EQ(training->followerAlive, 3);
  EXPECT_EQ(training->followerInGoal, 2);
  EXPECT_EQ(training->bestFollowerInGoal, 2);
  EXPECT_FALSE(training->justBeaten);
  EXPECT_FALSE(training->firstTimeBeaten);
  EXPECT_FALSE(store->HasLevelData(std::string("Level-1-1")));
  EXPECT_FALSE(LocalProfile::Load(data).Unlocked(std::string(service_ids::achievement_training_completed)));
}

}  // namespace
