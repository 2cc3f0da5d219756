// The GUI's states: fades and their single "GuiEventFadeToBlack", the letterbox, the time
// display, the counters, pop-ups and the buttons they lock.
#include <filesystem>
#include <memory>

#include "engine/audio/audio_listener.h"
#include "game/core/float.h"
#include "game/core/game.h"
#include "game/core/integer.h"
#include "gui_fixture.h"

// Neither start fade is chosen, so the scene stays black and no fade is running when the callbacks
// below arrive.
TEST_F(GuiFixture, ASceneStartsBlackAndLetterboxedByDefault) {
  Build();
  EXPECT_EQ(Param("fade"), Gui::BLACK);
  EXPECT_EQ(Param("cinematic"), Gui::CINEMATIC);
  EXPECT_EQ(Param("points"), Gui::NO_POINTS);
  EXPECT_FALSE(gui->guiGameStartButton->activeSelf());
  // Callbacks of fades that are not running change nothing.
  gui->FadedToBlack();
  gui->FadedFromBlack();
  EXPECT_EQ(CountEvents(Gui::EVENT_FADE_TO_BLACK) + CountEvents(Gui::EVENT_FADE_FROM_BLACK), 0);
}

TEST_F(GuiFixture, AnUpFadeInEndsWithOneFadeFromBlackEvent) {
  // Stands for the silence that the last scene's fade to black leaves behind; the GUI has to bring
  // the volume back when it fades in.
  glow::SetListenerVolume(0);
  Build([](Gui& g) { g.startWithUpFadeAnimation = true; });
  EXPECT_EQ(Param("fade"), Gui::FADE_FROM_BLACK_UP);
  EXPECT_FLOAT_EQ(glow::ListenerVolume(), 1);  // the new scene is heard again
  gui->FadedFromBlack();
  EXPECT_EQ(CountEvents(Gui::EVENT_FADE_FROM_BLACK), 1);
}

TEST_F(GuiFixture, TwoRequestsForTheSameFadeSendOneFadeToBlack) {
  Build([](Gui& g) { g.startWithUpFadeAnimation = true; });
  // Both requests lead to the same upward fade, the second one a quarter second later. By half a
  // second both have been handled, and the one callback at the end of the fade must send one
  // event, not one for each request.
  EventHandler::DispatchEvent("LevelOverworldEventOverworldSwitch", std::make_shared<Boolean>(true));
  EventHandler::DispatchEvent("LevelOverworldEventLoadTitle", std::make_shared<Boolean>(true));
  world.StepSeconds(0.5f);  // the title request fades after a quarter second
  EXPECT_EQ(Param("fade"), Gui::FADE_TO_BLACK_UP);
  gui->FadedToBlack();
  EXPECT_EQ(CountEvents(Gui::EVENT_FADE_TO_BLACK), 1);
  EXPECT_FLOAT_EQ(glow::ListenerVolume(), 0);  // silent until the next scene fades in
}

TEST_F(GuiFixture, TheLetterboxAnnouncesOnlyRealChanges) {
  Build();
  EventHandler::DispatchEvent("LevelStartEventStarted", std::make_shared<Boolean>(true));
  // A second request to take the letterbox away when it is already going. The count of one below
  // shows that it is not announced again.
  EventHandler::DispatchEvent("CameraFocusPointEventResetFocus");
  EXPECT_EQ(Param("cinematic"), Gui::FROM_CINEMATIC);
  EXPECT_EQ(CountEvents(Gui::EVENT_CINEMATIC_FROM), 1);
  EventHandler::DispatchEvent("PlayerEventLevelFinish", std::make_shared<Boolean>(true));
  EXPECT_EQ(CountEvents(Gui::EVENT_CINEMATIC_TO), 1);
}

TEST_F(GuiFixture, TheClockWarnsFromNineSecondsOn) {
  Build();
  const struct { int seconds; bool warns; } cases[] = {{10, false}, {9, true}, {8, true}, {0, true}};
  for (const auto& c : cases) {
    // The tick lasts a second and no frame runs between the rows, so a sound from the row before
    // would still be playing and count as a warning.
    gui->audioEffectSource->Stop();
    EventHandler::DispatchEvent("LevelEventTimeChanged", std::make_shared<Integer>(c.seconds));
    EXPECT_EQ(gui->guiTimeText->text, std::to_string(c.seconds));
    EXPECT_EQ(gui->audioEffectSource->isPlaying(), c.warns) << c.seconds;
  }
}

TEST_F(GuiFixture, CountersPrintWholeNumbersRoundedDown) {
  Build();
  // Zero is shown differently by the two counters: the total prints "0 PTS", while the level's
  // points below become an empty text.
  EventHandler::DispatchEvent("LevelOverworldEventPointsChanged", 0.0f);
  EXPECT_EQ(gui->guiPointsText->text, "0 PTS");
  EventHandler::DispatchEvent("LevelOverworldEventPointsChanged", 1234.9f);
  EXPECT_EQ(gui->guiPointsText->text, "1234 PTS");
  EventHandler::DispatchEvent("LevelOverworldEventFollowerInGoalChanged", 12);
  EXPECT_EQ(gui->guiFollowerText->text, "12");
  EventHandler::DispatchEvent("LevelOverworldEventLevelPointsChanged", 456.7f);
  EXPECT_EQ(gui->guiLevelPointsText->text, "$ 456");
  EventHandler::DispatchEvent("LevelOverworldEventLevelPointsChanged", 0.0f);
  EXPECT_EQ(gui->guiLevelPointsText->text, "");
}

TEST_F(GuiFixture, APointsGainShowsForTwoAndAHalfSeconds) {
  Build();
  // Gains are rounded down as well, so 0.99 reads "+ 0" and is still shown. While the gain is
  // visible the label with the level's points is switched off, and the two change back together.
  EventHandler::DispatchEvent("OverworldLevelChooserEventAddPoints", std::make_shared<Float>(0.99f));
  EXPECT_EQ(gui->guiLevelAddPointsText->text, "+ 0");
  EXPECT_TRUE(gui->guiLevelAddPointsText->enabled());
  EXPECT_FALSE(gui->guiLevelPointsText->enabled());
  world.StepSeconds(2.6f);
  EXPECT_EQ(gui->guiLevelAddPointsText->text, "");
  EXPECT_FALSE(gui->guiLevelAddPointsText->enabled());
  EXPECT_TRUE(gui->guiLevelPointsText->enabled());
}

TEST_F(GuiFixture, AHiddenPointsPanelIsNotAnimatedOut) {
  Build();
  // What a request does depends on the state before it. From NO_POINTS the way out is ignored, as
  // there is nothing to slide away; once the panel has come in, the same call works.
  gui->ActivatePoints(Gui::POINTS_OUT);
  EXPECT_EQ(Param("points"), Gui::NO_POINTS);
  gui->ActivatePoints(Gui::POINTS_IN);
  gui->ActivatePoints(Gui::POINTS_OUT);
  EXPECT_EQ(Param("points"), Gui::POINTS_OUT);
}

TEST_F(GuiFixture, AnOpenPopupLocksTheTitleButtonsUntilItHasClosed) {
  Build();
  // The title's buttons appear only once its animation is done, so this event has to come before
  // the presses.
  EventHandler::DispatchEvent("GameStartEventGameTitleAnimationDone", std::make_shared<Boolean>(true));
  ASSERT_TRUE(gui->guiGameStartButton->activeSelf());
  gui->GameResetButtonPressed();
  EXPECT_EQ(CountEvents(Gui::EVENT_SHOW_POPUP), 1);
  EXPECT_TRUE(gui->guiPopupResetPanel->activeSelf());
  EXPECT_FALSE(gui->guiPopupConnectionPanel->activeSelf());

  // These presses come while the pop-up is open, and none of them may send its event. A sum of 0
  // proves that for all three, since counts cannot be negative.
  gui->GameStartButtonPressed();
  gui->QuitButtonPressed();
  gui->PointsPointsButtonPressed();
  EXPECT_EQ(CountEvents(Gui::EVENT_GAME_START_BUTTON_PRESSED) + CountEvents(Gui::EVENT_QUIT_BUTTON_PRESSED) +
                CountEvents(Gui::EVENT_POINTS_BUTTON_PRESSED),
            0);
  EXPECT_TRUE(gui->guiGameStartButton->activeSelf());

  // Closing takes two steps: the press starts it, and the end of the animation lifts the lock. A
  // start press is accepted only after both, and it then hides the title's buttons.
  gui->PopupCloseButtonPressed();
  gui->PopupAnimationDone();
  EXPECT_EQ(CountEvents(Gui::EVENT_HIDE_POPUP), 1);
  gui->GameStartButtonPressed();
  EXPECT_EQ(CountEvents(Gui::EVENT_GAME_START_BUTTON_PRESSED), 1);
  EXPECT_FALSE(gui->guiGameStartButton->activeSelf());
  EXPECT_FALSE(gui->guiQuitButton->activeSelf());
}

TEST_F(GuiFixture, AForcedUpdateLeavesOnlyTheUpdateAndQuitButtons) {
  Build();
  // The forced update arrives before the title animation is done, so the GUI has to remember it
  // and leave out the start button when the buttons appear later.
  EventHandler::DispatchEvent("UpdateServiceEventVersionForced", std::string("https://example.org/store"));
  EventHandler::DispatchEvent("GameStartEventGameTitleAnimationDone", std::make_shared<Boolean>(true));
  EXPECT_TRUE(gui->guiGameUpdateButton->activeSelf());
  EXPECT_TRUE(gui->guiQuitButton->activeSelf());
  EXPECT_FALSE(gui->guiGameStartButton->activeSelf());
}

TEST_F(GuiFixture, ConfirmingTheResetDeletesTheSaveFileAndThePopupSaysSo) {
  Build();
  glow::SceneObject* question = world.Make("Title", gui->guiPopupResetPanel.get());
  // The fixture puts the button directly below the GUI's root. Here it moves into the panel beside
  // the question and the answer, so the three share one parent.
  gui->guiPopupResetButton->transform().SetParent(&gui->guiPopupResetPanel->transform());
  gui->guiPopupResetDone = world.Make("Done", gui->guiPopupResetPanel.get());
  GameData* store = Game::Get()->GetGameData();
  store->SetCurrentOverworld(std::string("Overworld-1"));
  // A save file must exist first, or the checks below would pass without the reset doing anything.
  // They look at both the file and the values held in memory.
  ASSERT_TRUE(store->Save());
  gui->GameResetButtonPressed();
  gui->PopupResetButtonPressed();
  EXPECT_FALSE(store->HasPlayData());
  EXPECT_FALSE(std::filesystem::exists(store->path()));
  EXPECT_FALSE(store->GetCurrentOverworld().has_value());
  EXPECT_FALSE(gui->guiPopupResetButton->activeSelf());
  EXPECT_TRUE(gui->guiPopupResetPanel->activeSelf());  // stays open until closed
  // No question is left to ask: the answer shows in its place.
  EXPECT_FALSE(question->activeSelf());
  EXPECT_TRUE(gui->guiPopupResetDone->activeSelf());
}

TEST_F(GuiFixture, TheTimeOutAnimationEndsInOneFadeToBlack) {
  Build([](Gui& g) { g.startWithDownFadeAnimation = true; });
  EventHandler::DispatchEvent("LevelEventTimeOut", std::make_shared<Boolean>(true));
  EXPECT_EQ(Param("time"), Gui::TIME_OUT);
  EXPECT_EQ(Param("cinematic"), Gui::TO_CINEMATIC);
  // The event only starts the time-out animation and the letterbox. The end of that animation,
  // played here, announces the time-out and starts the fade, and the end of the fade sends the
  // last event.
  gui->TimeOut();
  EXPECT_EQ(CountEvents(Gui::EVENT_TIME_OUT), 1);
  EXPECT_EQ(Param("fade"), Gui::FADE_TO_BLACK_DOWN);
  gui->FadedToBlack();
  EXPECT_EQ(CountEvents(Gui::EVENT_FADE_TO_BLACK), 1);
}

// What the player is told when progress is not safe: once, for a few seconds, whether the
// save failed before this scene began (a level saves just before it leaves) or while it runs.
TEST_F(GuiFixture, AFailedSaveIsToldOnceForAFewSeconds) {
  GameData* store = Game::Get()->GetGameData();
  const std::string blocker = store->path() + ".tmp";
  std::filesystem::create_directory(blocker);  // the new file cannot be made
  // This save fails before the GUI exists, so the message has to come from what the store
  // remembers when the scene starts, not from an event.
  ASSERT_FALSE(store->Save());
  glow::SceneObject* panel = nullptr;
  Build([&](Gui& g) {
    panel = world.Make("NotSaved", g.object());
    panel->SetActive(false);
    g.guiNotSavedPanel = panel;
    g.guiNotSavedText = Label("NotSavedText");
  });
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NE(gui->guiNotSavedText->text.find("not saved"), std::string::npos) << gui->guiNotSavedText->text;
  world.StepSeconds(5.5f);
  EXPECT_FALSE(panel->activeSelf());

  // Emptied so that the last text check reads a new message and not the one from the start of the
  // scene.
  gui->guiNotSavedText->text.clear();
  EventHandler::DispatchEvent("LevelOverworldEventSaveFailed", std::make_shared<Boolean>(true));
  EXPECT_FALSE(panel->activeSelf()) << "told once: nothing new to tell";
  // The event alone shows nothing, as the step before proved. It takes a new failed save as well,
  // and the text then says that the game tries again.
  ASSERT_FALSE(store->Save());
  EventHandler::DispatchEvent("LevelOverworldEventSaveFailed", std::make_shared<Boolean>(true));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NE(gui->guiNotSavedText->text.find("tries again"), std::string::npos) << gui->guiNotSavedText->text;
  // While the directory stands at that path, saves to this store keep failing, so it is removed at
  // the end.
  std::filesystem::remove(blocker);
}
