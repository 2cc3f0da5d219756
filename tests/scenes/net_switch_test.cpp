// A net in a small level, opened the way a player opens one: the creature pushes the switch
// wired to it, the camera flies over to show it, the net lets its follower go, and the
// camera comes back.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runner.h"
#include "engine/base/log.h"
#include "engine/runtime/report.h"
#include "game/core/game_data.h"
#include "support/test_world.h"

namespace {

TEST(NetSwitch, ThePushedSwitchOpensTheNetAfterTheCameraHasShownIt) {
  const std::string data = glow::test::TempDir("net-switch");
  GameData::SetAppDataFolder(data);
  glow::Report().Clear();
  glow::ClearErrorLines();
  glow::RunOptions o;
  o.headless = true;
  o.scene = std::string(GLOW_TEST_DATA) + "/scenes/data/net_switch.json";
  o.inputFile = std::string(GLOW_TEST_DATA) + "/scenes/net_switch.track.json";
  o.seconds = 7;
  o.width = 640;
  o.height = 360;
  o.dataDir = data;
  ASSERT_EQ(glow::RunGame(o), 0);

  static const std::vector<std::string> kept = {"PlayerEventTriggering", "CameraFocusPointEventFocus",
                                                "SpeederEventDisabled", "CameraFocusPointEventResetFocus"};
  std::vector<std::string> story;
  for (const auto& e : glow::Report().events)
    for (const std::string& k : kept)
      if (e.name == k) story.push_back(e.name + " " + e.payload);
  // The switch tells the net before the creature announces its push, in the same frame.
  EXPECT_EQ(story, (std::vector<std::string>{
                       "CameraFocusPointEventFocus CameraFocusPoint on NetFocus",
                       "PlayerEventTriggering Boolean true",
                       "SpeederEventDisabled Speeder on Catch",
                       "CameraFocusPointEventResetFocus CameraFocusPoint on NetFocus",
                   }));
  EXPECT_TRUE(glow::ErrorLines().empty()) << glow::ErrorLines().front().text;
}

}  // namespace
