// The title's reset button: its pop-up deletes the progress, and the next start is a first
// start again. The back key closes the pop-up as "Keep" does, whether it asks its question or
// says what Delete did, and never quits the game under it.
#include <filesystem>

#include "flow_support.h"

namespace {

TEST(FlowReset, TheResetPopupDeletesTheProgressAndTheNextStartPlaysTheIntro) {
  const std::string data = glow::test::TempDir("flow-reset");
  const flow::Run first = flow::Play("flow_reset_first.json", data, 60);
  ASSERT_TRUE(first.report.is_object());
  EXPECT_EQ(first.Scenes(), (std::vector<std::string>{"Start", "Intro", "Overworld-1", "Start"}));
  ASSERT_TRUE(flow::ReadSave(data)->HasPlayData()) << "reaching the first world saves";

  const flow::Run second = flow::Play("flow_reset.json", data, 10);
  ASSERT_TRUE(second.report.is_object());
  // The start pressed while the question was open did nothing; the one after it led to the
  // intro, as for a new player.
  EXPECT_EQ(second.Scenes(), (std::vector<std::string>{"Start", "Intro"}));
  EXPECT_EQ(second.report["finalScene"], "Intro");
  EXPECT_EQ(second.Count("GuiEventGameStartButtonPressed"), 1);
  EXPECT_EQ(second.Count("GuiEventShowPopup"), 2);
  EXPECT_EQ(second.Count("GuiEventHidePopup"), 2);
  EXPECT_FALSE(std::filesystem::exists(data + GameData::PLAY_DATA_PATH));
  EXPECT_FALSE(flow::ReadSave(data)->HasPlayData());
}

}  // namespace
