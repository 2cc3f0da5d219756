// The time-out of a shipped level as the player meets it: a sound at once, the GUI's time-out
// state held on screen, and only then the fade and the way back to the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_label.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/gui/gui.h"
#include "game/level/level.h"
#include "game/level/level_start.h"
#include "support/headless_game.h"

namespace {

// Time of the earliest entry with this name in the report log, or -1 when there is none. The loop
// condition below reads any negative result as "not yet".
double FirstTime(const std::string& event) {
  for (const auto& e : glow::Report().events)
    if (e.name == event) return e.time;
  return -1;
}

TEST(GuiTimeOut, TheTimeOutIsHeardAndHeldOnScreenBeforeTheFade) {
  GameData::SetAppDataFolder(glow::test::TempDir("time_out"));
  Game::Get()->GetGameData()->DeletePlayData();
  glow::test::HeadlessGame game;
  ASSERT_TRUE(game.Load("Level-1-1"));
  game.Step(2);
  glow::Scene& scene = *game.engine.scene();
  Level* level = scene.FindComponents<Level>().front();
  Gui* gui = scene.FindComponents<Gui>().front();
  glow::SceneObject* timeUp = scene.Find("Gui/guiTimePanel/TimeUp");
  ASSERT_NE(timeUp, nullptr);
  EventHandler::DispatchEvent(LevelStart::EVENT_STARTED, std::make_shared<Boolean>(true));
  game.Step();
  level->timeLevel = static_cast<float>(level->timeLevelMax) + 0.5f;  // half a second left
  // Emptied last, so every time read below belongs to the final half second and what follows, not
  // to the level's start.
  glow::Report().Clear();

  // In all three, -1 means not seen yet. Each is written once, at the first frame where its
  // condition holds.
  double shownAt = -1, fadeAt = -1, hiddenBeforeFade = -1;
  // Runs until the fade's event is reported, with 360 steps as the limit if it never comes.
  for (int frame = 0; frame < 6 * 60 && FirstTime(Gui::EVENT_FADE_TO_BLACK) < 0; ++frame) {
    game.Step();
    const double now = game.engine.time().time;
    // Being active is not enough: a label faded to an alpha of 0.5 or less counts as hidden.
    const bool shown = timeUp->activeInHierarchy() && timeUp->GetComponent<glow::UILabel>()->color.a > 0.5f;
    if (shown && shownAt < 0) shownAt = now;
    if (fadeAt < 0 && gui->currentFadeState == Gui::FADE_TO_BLACK_DOWN) fadeAt = now;
    // Catches a label that vanishes too early. The fade is noted on the line above, so a label
    // that goes in the very frame the fade starts is not counted.
    if (shownAt >= 0 && fadeAt < 0 && !shown && hiddenBeforeFade < 0) hiddenBeforeFade = now;
    // Covers the frames between the level's time-out and the GUI's own event, when the sound must
    // already be running.
    if (FirstTime(Level::EVENT_TIME_OUT) >= 0 && frame < 60 && FirstTime(Gui::EVENT_TIME_OUT) < 0) {
      const glow::AudioSource* sound = gui->audioEffectSource.get();
      EXPECT_TRUE(sound->isPlaying() && sound->clip && sound->clip->name() == "gui_time_out") << "frame " << frame;
    }
  }
  const double timedOut = FirstTime(Level::EVENT_TIME_OUT);
  ASSERT_GE(timedOut, 0);
  // Has to stop the test here: an unset shownAt of -1 would pass the next check, as -1 minus any
  // time is below 0.35.
  ASSERT_GE(shownAt, 0) << "the time-out state never showed";
  EXPECT_LT(shownAt - timedOut, 0.35) << "it shows at once";
  EXPECT_LT(hiddenBeforeFade, 0) << "it stays up until the fade";
  ASSERT_GE(fadeAt, 0);
  EXPECT_GE(fadeAt - shownAt, 1.0) << "held for a moment before the fade";
  EXPECT_LE(FirstTime(Gui::EVENT_TIME_OUT), fadeAt);
  EXPECT_GT(FirstTime(Gui::EVENT_FADE_TO_BLACK), fadeAt);
}

}  // namespace
