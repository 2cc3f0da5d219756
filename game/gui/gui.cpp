/*
 * Turns game events, button presses and animation callbacks into animator parameters, panel
 * switches and outgoing events. Describe binds fields and operations by name; Start sets the
 * opening state, then registers the handlers under those same names. A handler usually asks for a
 * look through FadeBlack or one of the Activate methods. For a fade, the animation later calls
 * back, and only that callback tells the rest of the game that the screen is dark. The last fade,
 * pop-up and points values are remembered, so repeated requests are dropped and the fade and
 * pop-up callbacks can tell whether they still apply.
 */
#include "game/gui/gui.h"

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/platform/platform.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/float.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/integer.h"
#include "game/core/overworld_data.h"
#include "game/gui/number_text.h"
#include "game/gui/play_clip.h"
#include "game/gui/show.h"
#include "game/services/service_settings.h"

namespace {

// Every event the GUI answers; registered on the first frame.
const char* const kGuiEvents[] = {
    "LevelStartEventStarted", "LevelEventTimeChanged", "LevelEventTimeOut", "LevelEventQuit",
    "PlayerEventLevelFinish", "LevelEndEventFinished", "LevelStatusEventFinished",
    "CameraFocusPointEventFocus", "CameraFocusPointEventResetFocus", "GameStartEventGameStarted",
    "GameStartEventGameTitleAnimationDone", "IntroEventIntroAlreadyPlayed", "IntroTutorialEventAlreadyPlayed",
    "IntroEventLoadFirstOverworld", "IntroTutorialEventLoadScene", "TutorialEventLoadScene",
    "LevelOverworldEventFollowerInGoalChanged", "LevelOverworldEventPointsChanged",
    "LevelOverworldEventLevelPointsChanged", "OverworldLevelChooserEventAddPoints", "LevelOverworldEventSaved", "LevelOverworldEventSaveFailed",
    "LevelOverworldEventOverworldFound", "LevelOverworldEventAddonFound", "LevelOverworldEventOverworldSwitch",
    "OverworldLevelChooserEventGoInDone", "LevelOverworldEventLoadTitle", "LevelOverworldEventSocialConnectFail",
    "LevelOverworldEventHasVisetedLevelData", "GuiAddonAddonAnimated", "SocialServiceLoggedIn",
    "SocialServiceLoggedOut", "SocialServiceBusy", "SocialServiceDone", "UpdateServiceEventVersionForced",
    "UpdateServiceEventVersionRecommented",
};

// Labels are optional per scene: an unset one is skipped, so handlers may run in scenes that lack
// the counter they write to.
void SetText(const glow::Ref<glow::UILabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// Boxed payload for events that carry no data beyond having happened; each call makes a new
// object, so listeners of different events share no state.
std::shared_ptr<Boolean> True() { return std::make_shared<Boolean>(true); }

// What the player reads about their progress; empty when there is nothing to say.
std::string SaveNoticeText(GameData::Notice notice) {
  // The empty string for None is what makes ShowSaveNotice stop before it touches a panel. With no
  // default case, compilers that check enum switches can point out a new notice that has no text
  // yet.
  switch (notice) {
    case GameData::Notice::None: return {};
    case GameData::Notice::NotSaved: return "Progress not saved. The game tries again at the next save.";
    case GameData::Notice::DiskFull:
      return "Progress not saved: the disk is full. The game tries again at the next save.";
    case GameData::Notice::LeftAlone:
      return "Your save file cannot be opened. It is left untouched, and nothing is saved until the game restarts.";
    case GameData::Notice::KeptAside:
      return "Your save file was damaged. It is kept aside, and a new game begins.";
  }
  // Reached only by a value outside the cases above; it counts as nothing to say.
  return {};
}

// Four start flags choose one of four values: shown with its animation in, shown, animated
// out, or absent.
int StartValue(bool shown, bool animated, int in, int on, int out, int off) {
  // Arguments run in, on, out, off, which is not the numeric order of the constants. For points
  // (2, 1, 3, 0), shown without animation gives 1, and not shown but animated gives 3, so the
  // panel starts by leaving.
  if (shown) return animated ? in : on;
  return animated ? out : off;
}

}  // namespace

// Names bound here are what the engine looks up, so they must stay in step with their users: each
// entry of kGuiEvents needs an operation with exactly the same name, because the listener
// registration passes only the name and this object. Renaming a method is harmless as long as its
// string stays; renaming the string is not.
void Gui::Describe(glow::ClassBuilder<Gui>& c) {
  c.Field("startInBlack", &Gui::startInBlack);
  c.Field("startWithUpFadeAnimation", &Gui::startWithUpFadeAnimation);
  c.Field("startWithDownFadeAnimation", &Gui::startWithDownFadeAnimation);
  c.Field("startInCinematic", &Gui::startInCinematic);
  c.Field("startWithCinematicAnimation", &Gui::startWithCinematicAnimation);
  c.Field("startWithAddon", &Gui::startWithAddon);
  c.Field("startWithAddonAnimation", &Gui::startWithAddonAnimation);
  c.Field("startWithWorldChooser", &Gui::startWithWorldChooser);
  c.Field("startWithWorldChooserAnimation", &Gui::startWithWorldChooserAnimation);
  c.Field("startWithFollower", &Gui::startWithFollower);
  c.Field("startWithFollowerAnimation", &Gui::startWithFollowerAnimation);
  c.Field("startWithPoints", &Gui::startWithPoints);
  c.Field("startWithPointsAnimation", &Gui::startWithPointsAnimation);
  c.Field("startWithInfoButton", &Gui::startWithInfoButton);
  c.Field("startWithGameStartButton", &Gui::startWithGameStartButton);
  c.Field("startWithSkipButton", &Gui::startWithSkipButton);
  c.Field("startShowTimePanel", &Gui::startShowTimePanel);
  c.Field("startShowVignettePanel", &Gui::startShowVignettePanel);
  c.Field("startShowFpsPanel", &Gui::startShowFpsPanel);

  c.Field("guiAnimator", &Gui::guiAnimator);
  c.Field("guiTimePanel", &Gui::guiTimePanel);
  c.Field("guiVignettePanel", &Gui::guiVignettePanel);
  c.Field("guiFpsPanel", &Gui::guiFpsPanel);
  c.Field("guiSavePanel", &Gui::guiSavePanel);
  c.Field("guiPointsDisplay", &Gui::guiPointsDisplay);
  c.Field("guiTimeText", &Gui::guiTimeText);
  c.Field("guiFollowerText", &Gui::guiFollowerText);
  c.Field("guiPointsText", &Gui::guiPointsText);
  c.Field("guiLevelPointsText", &Gui::guiLevelPointsText);
  c.Field("guiLevelAddPointsText", &Gui::guiLevelAddPointsText);
  c.Field("guiGameStartButton", &Gui::guiGameStartButton);
  c.Field("guiGameResetButton", &Gui::guiGameResetButton);
  c.Field("guiGameUpdateButton", &Gui::guiGameUpdateButton);
  c.Field("guiSkipButton", &Gui::guiSkipButton);
  c.Field("guiInfoButton", &Gui::guiInfoButton);
  c.Field("guiQuitButton", &Gui::guiQuitButton);
  c.Field("guiPointsQuitButton", &Gui::guiPointsQuitButton);
  c.Field("guiPointsLoginButton", &Gui::guiPointsLoginButton);
  c.Field("guiPointsBoardButton", &Gui::guiPointsBoardButton);
  c.Field("guiPointsAchievementButton", &Gui::guiPointsAchievementButton);
  c.Field("guiPopupConnectionPanel", &Gui::guiPopupConnectionPanel);
  c.Field("guiPopupResetPanel", &Gui::guiPopupResetPanel);
  c.Field("guiPopupResetButton", &Gui::guiPopupResetButton);
  c.Field("guiNotSavedPanel", &Gui::guiNotSavedPanel);
  c.Field("guiNotSavedText", &Gui::guiNotSavedText);
  c.Field("guiPopupResetDone", &Gui::guiPopupResetDone);
  c.Field("audioEffectSource", &Gui::audioEffectSource);
  c.Field("audioTimeClip", &Gui::audioTimeClip);
  c.Field("audioTimeOutClip", &Gui::audioTimeOutClip);

  c.Op("UpdateServiceEventVersionForced", &Gui::UpdateServiceEventVersionForced);
  c.Op("UpdateServiceEventVersionRecommented", &Gui::UpdateServiceEventVersionRecommented);
  c.Op("GameStartEventGameTitleAnimationDone", &Gui::GameStartEventGameTitleAnimationDone);
  c.Op("LevelOverworldEventSocialConnectFail", &Gui::LevelOverworldEventSocialConnectFail);
  c.Op("SocialServiceBusy", &Gui::SocialServiceBusy);
  c.Op("SocialServiceDone", &Gui::SocialServiceDone);
  c.Op("SocialServiceLoggedOut", &Gui::SocialServiceLoggedOut);
  c.Op("SocialServiceLoggedIn", &Gui::SocialServiceLoggedIn);
  c.Op("GameStartEventGameStarted", &Gui::GameStartEventGameStarted);
  c.Op("TutorialEventLoadScene", &Gui::TutorialEventLoadScene);
  c.Op("IntroTutorialEventAlreadyPlayed", &Gui::IntroTutorialEventAlreadyPlayed);
  c.Op("IntroTutorialEventLoadScene", &Gui::IntroTutorialEventLoadScene);
  c.Op("IntroEventLoadFirstOverworld", &Gui::IntroEventLoadFirstOverworld);
  c.Op("IntroEventIntroAlreadyPlayed", &Gui::IntroEventIntroAlreadyPlayed);
  c.Op("CameraFocusPointEventResetFocus", &Gui::CameraFocusPointEventResetFocus);
  c.Op("CameraFocusPointEventFocus", &Gui::CameraFocusPointEventFocus);
  c.Op("LevelOverworldEventAddonFound", &Gui::LevelOverworldEventAddonFound);
  c.Op("LevelOverworldEventLoadTitle", &Gui::LevelOverworldEventLoadTitle);
  c.Op("LevelOverworldEventOverworldSwitch", &Gui::LevelOverworldEventOverworldSwitch);
  c.Op("LevelOverworldEventOverworldFound", &Gui::LevelOverworldEventOverworldFound);
  c.Op("GuiAddonAddonAnimated", &Gui::GuiAddonAddonAnimated);
  c.Op("LevelOverworldEventFollowerInGoalChanged", &Gui::LevelOverworldEventFollowerInGoalChanged);
  c.Op("LevelOverworldEventPointsChanged", &Gui::LevelOverworldEventPointsChanged);
  c.Op("LevelOverworldEventLevelPointsChanged", &Gui::LevelOverworldEventLevelPointsChanged);
  c.Op("LevelOverworldEventSaved", &Gui::LevelOverworldEventSaved);
  c.Op("LevelOverworldEventSaveFailed", &Gui::LevelOverworldEventSaveFailed);
  c.Op("LevelOverworldEventHasVisetedLevelData", &Gui::LevelOverworldEventHasVisetedLevelData);
  c.Op("OverworldLevelChooserEventGoInDone", &Gui::OverworldLevelChooserEventGoInDone);
  c.Op("OverworldLevelChooserEventAddPoints", &Gui::OverworldLevelChooserEventAddPoints);
  c.Op("LevelEventTimeChanged", &Gui::LevelEventTimeChanged);
  c.Op("LevelEventQuit", &Gui::LevelEventQuit);
  c.Op("LevelEventTimeOut", &Gui::LevelEventTimeOut);
  c.Op("LevelEndEventFinished", &Gui::LevelEndEventFinished);
  c.Op("PlayerEventLevelFinish", &Gui::PlayerEventLevelFinish);
  c.Op("LevelStartEventStarted", &Gui::LevelStartEventStarted);
  c.Op("LevelStatusEventFinished", &Gui::LevelStatusEventFinished);

  c.Op("ShowInfoButton", &Gui::ShowInfoButton);
  c.Op("ShowQuitButton", &Gui::ShowQuitButton);
  c.Op("ShowGameStartButtonPanel", &Gui::ShowGameStartButtonPanel);
  c.Op("ShowGameResetButtonPanel", &Gui::ShowGameResetButtonPanel);
  c.Op("ShowGameUpdateButtonPanel", &Gui::ShowGameUpdateButtonPanel);
  c.Op("ShowSkipButtonPanel", &Gui::ShowSkipButtonPanel);
  c.Op("ShowFpsPanel", &Gui::ShowFpsPanel);
  c.Op("ShowTimePanel", &Gui::ShowTimePanel);
  c.Op("ShowVignettePanel", &Gui::ShowVignettePanel);
  c.Op("ActivateTime", &Gui::ActivateTime);
  c.Op("ActivateCinematic", &Gui::ActivateCinematic);
  c.Op("FadeBlack", &Gui::FadeBlack);
  c.Op("ActivatePopup", &Gui::ActivatePopup);
  c.Op("ActivateAddon", &Gui::ActivateAddon);
  c.Op("ActivateFollower", &Gui::ActivateFollower);
  c.Op("ActivatePoints", &Gui::ActivatePoints);
  c.Op("SetPointsState", &Gui::SetPointsState);
  c.Op("ActivateWorldChooser", &Gui::ActivateWorldChooser);

  c.Op("GameStartButtonPressed", &Gui::GameStartButtonPressed);
  c.Op("GameResetButtonPressed", &Gui::GameResetButtonPressed);
  c.Op("PopupResetButtonPressed", &Gui::PopupResetButtonPressed);
  c.Op("PointsQuitButtonPressed", &Gui::PointsQuitButtonPressed);
  c.Op("QuitButtonPressed", &Gui::QuitButtonPressed);
  c.Op("SkipButtonPressed", &Gui::SkipButtonPressed);
  c.Op("PopupCloseButtonPressed", &Gui::PopupCloseButtonPressed);
  c.Op("PointsStatisticsButtonPressed", &Gui::PointsStatisticsButtonPressed);
  c.Op("PointsPointsButtonPressed", &Gui::PointsPointsButtonPressed);
  c.Op("PointsLoginButtonPressed", &Gui::PointsLoginButtonPressed);
  c.Op("PointsAchivementButtonPressed", &Gui::PointsAchivementButtonPressed);
  c.Op("InfoButtonPressed", &Gui::InfoButtonPressed);
  c.Op("UpdateButtonPressed", &Gui::UpdateButtonPressed);

  c.Op("TimeOut", &Gui::TimeOut);
  c.Op("FadedToBlack", &Gui::FadedToBlack);
  c.Op("FadedFromBlack", &Gui::FadedFromBlack);
  c.Op("AddonIn", &Gui::AddonIn);
  c.Op("PopupAnimationDone", &Gui::PopupAnimationDone);
  c.Op("SetAudioListenerValue", &Gui::SetAudioListenerValue);
  c.Op("PlayTimeSound", &Gui::PlayTimeSound);
}
GLOW_COMPONENT(Gui)

void Gui::Start() {
  // The resting value goes in first and the animated one after it: starting with bars and
  // animation sets 1, then 3. Only the animated values send a cinematic event, so a scene that
  // merely rests in either state announces nothing.
  if (startInCinematic) {
    ActivateCinematic(CINEMATIC);
    if (startWithCinematicAnimation) ActivateCinematic(FROM_CINEMATIC);
  } else {
    ActivateCinematic(NONE_CINEMATIC);
    if (startWithCinematicAnimation) ActivateCinematic(TO_CINEMATIC);
  }

  ActivateAddon(StartValue(startWithAddon, startWithAddonAnimation, ADDON_IN, ADDON, ADDON_OUT, NO_ADDON));
  ActivateWorldChooser(StartValue(startWithWorldChooser, startWithWorldChooserAnimation, WORLDCHOOSER_IN,
                                  WORLDCHOOSER, WORLDCHOOSER_OUT, NO_WORLDCHOOSER));
  ActivateFollower(
      StartValue(startWithFollower, startWithFollowerAnimation, FOLLOWER_IN, FOLLOWER, FOLLOWER_OUT, NO_FOLLOWER));
  ActivatePoints(StartValue(startWithPoints, startWithPointsAnimation, POINTS_IN, POINTS, POINTS_OUT, NO_POINTS));

  // Without a fade flag a black start stays black until something else calls FadeBlack. If both
  // flags are set, the down variant wins, being requested last: from black the values go -1, 0, 2.
  if (startInBlack) {
    FadeBlack(BLACK);
    if (startWithUpFadeAnimation) FadeBlack(FADE_FROM_BLACK_UP);
    if (startWithDownFadeAnimation) FadeBlack(FADE_FROM_BLACK_DOWN);
  } else {
    FadeBlack(NONE_BLACK);
    if (startWithUpFadeAnimation) FadeBlack(FADE_TO_BLACK_UP);
    if (startWithDownFadeAnimation) FadeBlack(FADE_TO_BLACK_DOWN);
  }

  ShowInfoButton(startWithInfoButton);
  ShowGameStartButtonPanel(startWithGameStartButton);
  ShowSkipButtonPanel(startWithSkipButton);
  ShowTimePanel(startShowTimePanel);
  ShowVignettePanel(startShowVignettePanel);
  ShowFpsPanel(startShowFpsPanel);
  // The one button without a start option: it is switched on in each scene that has it.
  Show(guiPointsQuitButton, true);

  // Listening begins only after the opening state is set, so no handler can have its change
  // overwritten by the start options. Events sent before this point do not reach this object.
  for (const char* e : kGuiEvents) EventHandler::AddEventListener(e, this);
  // A save that failed on the way here (a level saves just before it leaves, an overworld
  // when it is first reached), or a save file that could not be read at start.
  StartRoutine(ShowSaveNotice());
}

// --- events ----------------------------------------------------------------------------

void Gui::UpdateServiceEventVersionForced(const std::string& url) {
  // Both update handlers only store what they learn. The buttons are chosen later, in
  // GameStartEventGameTitleAnimationDone, so the answer has to arrive before the title animation
  // ends to have an effect on them.
  forceUpdate = true;
  storeUrl = url;
}

// Leaves forceUpdate alone, so a recommended update offers the update button next to the start
// button, while a forced one withholds the start button.
void Gui::UpdateServiceEventVersionRecommented(const std::string& url) { storeUrl = url; }

void Gui::GameStartEventGameTitleAnimationDone() {
  // With no update known, storeUrl is empty and only start and quit appear. A recommended update
  // with an address adds the update button; a forced one with an address shows update and quit
  // without start.
  if (!storeUrl.empty()) ShowGameUpdateButtonPanel(true);
  if (!forceUpdate) ShowGameStartButtonPanel(true);
  ShowQuitButton(true);
}

// The closing counterpart is PopupCloseButtonPressed, followed by PopupAnimationDone once the
// panel has left.
void Gui::LevelOverworldEventSocialConnectFail() { OpenPopup(guiPopupConnectionPanel); }

// Busy and done share pointsButtonClickable with the pop-ups, so the flag has two writers: this
// pair, and ActivatePopup with PopupAnimationDone. Whoever writes last decides.
void Gui::SocialServiceBusy() { pointsButtonClickable = false; }
void Gui::SocialServiceDone() { pointsButtonClickable = true; }

// Exact mirror of SocialServiceLoggedIn: the login button is visible when the display, board and
// achievement buttons are not. A part added to one handler belongs in the other too.
void Gui::SocialServiceLoggedOut() {
  Show(guiPointsDisplay, false);
  Show(guiPointsBoardButton, false);
  Show(guiPointsAchievementButton, false);
  Show(guiPointsLoginButton, true);
}

void Gui::SocialServiceLoggedIn() {
  Show(guiPointsDisplay, true);
  Show(guiPointsBoardButton, true);
  Show(guiPointsAchievementButton, true);
  Show(guiPointsLoginButton, false);
}

// Bars and fade start together here, unlike LevelEventQuit, which lets the bars lead. The scene
// change itself waits for FadedToBlack.
void Gui::GameStartEventGameStarted() {
  ActivateCinematic(TO_CINEMATIC);
  FadeBlack(FADE_TO_BLACK_DOWN);
}

// The skip button is offered only after an already-played event or by the start option, and is
// withdrawn as soon as a scene load is announced, so it cannot be pressed during the fade.
void Gui::TutorialEventLoadScene() { ShowSkipButtonPanel(false); }
void Gui::IntroTutorialEventAlreadyPlayed() { ShowSkipButtonPanel(true); }

void Gui::IntroTutorialEventLoadScene() {
  ShowSkipButtonPanel(false);
  FadeBlack(FADE_TO_BLACK_UP);
}

void Gui::IntroEventLoadFirstOverworld() {
  ShowSkipButtonPanel(false);
  FadeBlack(FADE_TO_BLACK_UP);
}

void Gui::IntroEventIntroAlreadyPlayed() { ShowSkipButtonPanel(true); }

void Gui::CameraFocusPointEventResetFocus() { ActivateCinematic(FROM_CINEMATIC); }
void Gui::CameraFocusPointEventFocus() { ActivateCinematic(TO_CINEMATIC); }

void Gui::LevelOverworldEventAddonFound(const std::string& addon) {
  // The addon's name is sent out before the panel is told to animate in, so that listeners can
  // fill it first.
  EventHandler::DispatchEvent(EVENT_SET_ADDON, addon);
  ActivateAddon(ADDON_IN);
}

glow::Routine Gui::LevelOverworldEventLoadTitle() {
  // Like LeaveOverworld, but with a quarter of a second between the counters leaving and the fade,
  // and with the bars moved as well.
  ActivatePoints(POINTS_OUT);
  ActivateFollower(FOLLOWER_OUT);
  ActivateWorldChooser(WORLDCHOOSER_OUT);
  co_await glow::Wait(0.25f);
  ActivateCinematic(FROM_CINEMATIC);
  FadeBlack(FADE_TO_BLACK_UP);
}

void Gui::LevelOverworldEventOverworldSwitch() { LeaveOverworld(); }

void Gui::LevelOverworldEventOverworldFound(const OverworldData* world) {
  // A missing world sends nothing, while a world without a name still sends the event, with an
  // empty string.
  if (world) EventHandler::DispatchEvent(EVENT_SET_WORLD_BUTTON, world->name.value_or(""));
}

void Gui::GuiAddonAddonAnimated() {}

void Gui::LevelOverworldEventFollowerInGoalChanged(int followers) {
  SetText(guiFollowerText, std::to_string(followers));
}

void Gui::LevelOverworldEventPointsChanged(float points) { SetText(guiPointsText, FloorText(points) + " PTS"); }

void Gui::LevelOverworldEventLevelPointsChanged(float points) {
  // Zero blanks the label instead of showing a zero amount; any other value gets the "$ " prefix.
  SetText(guiLevelPointsText, points == 0 ? std::string() : "$ " + FloorText(points));
}

glow::Routine Gui::LevelOverworldEventSaved() {
  Show(guiSavePanel, true);
  co_await glow::Wait(1);
  Show(guiSavePanel, false);
}

// The event itself carries no reason. The wording comes from the notice held by the game data, so
// a failure with no notice waiting shows nothing.
glow::Routine Gui::LevelOverworldEventSaveFailed() { co_await ShowSaveNotice(); }

glow::Routine Gui::ShowSaveNotice() {
  // The notice is taken before the panel is checked, so a scene without guiNotSavedPanel takes it
  // too and shows nothing.
  const std::string text = SaveNoticeText(Game::Get()->GetGameData()->TakeNotice());
  if (text.empty() || !guiNotSavedPanel) co_return;
  // Takes down the saved message, so that the two panels do not contradict each other.
  Show(guiSavePanel, false);
  SetText(guiNotSavedText, text);
  Show(guiNotSavedPanel, true);
  // Each notice remembers its own number and hides the panel only if it is still the newest. If
  // one appears at 0 seconds and another at 3, the first wakes at 5 holding 1 while the counter is
  // 2 and leaves the panel up; the second hides it at 8.
  const int shown = ++noticesShown_;
  co_await glow::Wait(5);
  if (shown == noticesShown_) Show(guiNotSavedPanel, false);
}

void Gui::LevelOverworldEventHasVisetedLevelData() {}

void Gui::OverworldLevelChooserEventGoInDone() { LeaveOverworld(); }

glow::Routine Gui::OverworldLevelChooserEventAddPoints(const Float* gain) {
  // The gain is read only before the wait, so the pointer need not stay valid for the 2.5 seconds
  // that follow.
  if (!gain) co_return;
  if (guiLevelPointsText) guiLevelPointsText->SetEnabled(false);
  SetText(guiLevelAddPointsText, "+ " + FloorText(gain->val));
  if (guiLevelAddPointsText) guiLevelAddPointsText->SetEnabled(true);
  co_await glow::Wait(2.5f);
  // The labels are tested again after the wait instead of relying on the earlier check. The gain
  // is cleared as well as disabled, so enabling the label later cannot flash the old amount.
  if (guiLevelAddPointsText) {
    guiLevelAddPointsText->SetEnabled(false);
    guiLevelAddPointsText->text.clear();
  }
  if (guiLevelPointsText) guiLevelPointsText->SetEnabled(true);
}

void Gui::LevelEventTimeChanged(const Integer* seconds) {
  // A missing value leaves the clock as it was.
  if (!seconds) return;
  std::string text = std::to_string(seconds->val);
  if (guiTimeText && guiTimeText->text != text) guiTimeText->text = text;
  // The warning covers the single-digit seconds: 10 only updates the text, while 9 also plays the
  // tick and fires the animation. It repeats with each time event from there on, and runs even if
  // the text did not change.
  if (seconds->val <= 9) {
    PlayTimeSound();
    ActivateTime(TIME_WARNING);
  }
}

glow::Routine Gui::LevelEventQuit() {
  // The bars get a head start of a tenth of a second over the fade.
  ActivateCinematic(TO_CINEMATIC);
  co_await glow::Wait(0.1f);
  FadeBlack(FADE_TO_BLACK_DOWN);
}

// The time-out animation holds the moment on screen before it asks for the fade (TimeOut).
void Gui::LevelEventTimeOut() {
  ActivateCinematic(TO_CINEMATIC);
  ActivateTime(TIME_OUT);
  PlayClip(audioEffectSource.get(), audioTimeOutClip);
}

// Finishing a level passes through separate events: PlayerEventLevelFinish closes the bars,
// LevelEndEventFinished darkens downwards, and LevelStatusEventFinished darkens upwards.
void Gui::LevelEndEventFinished() { FadeBlack(FADE_TO_BLACK_DOWN); }
void Gui::PlayerEventLevelFinish() { ActivateCinematic(TO_CINEMATIC); }

void Gui::LevelStartEventStarted() {
  ShowTimePanel(true);
  ActivateCinematic(FROM_CINEMATIC);
}

void Gui::LevelStatusEventFinished() { FadeBlack(FADE_TO_BLACK_UP); }

// --- panels ----------------------------------------------------------------------------

void Gui::ShowInfoButton(bool show) { Show(guiInfoButton, show); }
void Gui::ShowQuitButton(bool show) { Show(guiQuitButton, show); }
void Gui::ShowGameStartButtonPanel(bool show) { Show(guiGameStartButton, show); }
void Gui::ShowGameResetButtonPanel(bool show) { Show(guiGameResetButton, show); }
void Gui::ShowGameUpdateButtonPanel(bool show) { Show(guiGameUpdateButton, show); }
void Gui::ShowSkipButtonPanel(bool show) { Show(guiSkipButton, show); }
void Gui::ShowFpsPanel(bool show) { Show(guiFpsPanel, show); }
void Gui::ShowTimePanel(bool show) { Show(guiTimePanel, show); }
void Gui::ShowVignettePanel(bool show) { Show(guiVignettePanel, show); }

// --- animation parameters --------------------------------------------------------------

void Gui::SetParam(const char* name, int value) {
  // Without an animator the value is dropped, yet callers such as FadeBlack have already recorded
  // it as current.
  if (guiAnimator) guiAnimator->SetInteger(name, value);
}

void Gui::ActivateTime(int i) {
  // The warning is a trigger, not a value of "time", so the parameter keeps its last value and the
  // warning can fire again on the next tick.
  if (i == TIME_WARNING) {
    if (guiAnimator) guiAnimator->SetTrigger("timewarn");
    return;
  }
  SetParam("time", i);
}

void Gui::ActivateCinematic(int i) {
  // The animator's own parameter serves as the memory here, where fades, pop-ups and points use a
  // field. Without an animator the method ends here, so the cinematic events are not sent either.
  if (!guiAnimator || guiAnimator->GetInteger("cinematic") == i) return;
  // Set before the events go out, so a listener that asks for the same state again stops at the
  // check above.
  guiAnimator->SetInteger("cinematic", i);
  if (i == TO_CINEMATIC) EventHandler::DispatchEvent(EVENT_CINEMATIC_TO, True());
  if (i == FROM_CINEMATIC) EventHandler::DispatchEvent(EVENT_CINEMATIC_FROM, True());
}

void Gui::FadeBlack(int i) {
  // The initial -3 matches none of the fade constants, so the first request goes through. Up and
  // down count as different values: a request for the other direction replaces a running fade.
  if (i == currentFadeState) return;
  currentFadeState = i;
  // Sound returns when the picture starts to come back, not when it is fully visible. BLACK and
  // the two fades to black leave the volume alone; FadedToBlack mutes it at the end.
  if (i == FADE_FROM_BLACK_UP || i == FADE_FROM_BLACK_DOWN || i == NONE_BLACK) SetAudioListenerValue(1);
  SetParam("fade", i);
}

void Gui::ActivatePopup(int i) {
  // A repeated POPUP_IN sends no second event, so listeners see one show for one hide.
  if (i == currentPopupState) return;
  currentPopupState = i;
  if (i == POPUP_IN) {
    // Stays false through the closing animation as well; PopupAnimationDone lifts it.
    pointsButtonClickable = false;
    EventHandler::DispatchEvent(EVENT_SHOW_POPUP, True());
  }
  SetParam("popup", i);
}

void Gui::ActivateAddon(int i) { SetParam("addon", i); }
void Gui::ActivateFollower(int i) { SetParam("follower", i); }

void Gui::ActivatePoints(int i) {
  // The remembered value starts at -1, which is neither a panel state nor NO_POINTS, so a scene
  // may start with POINTS_OUT. After NO_POINTS has been set, the same request is ignored by the
  // next check.
  if (i == currentPointsState) return;
  // A panel that was never shown is not animated out.
  if (currentPointsState == NO_POINTS && i == POINTS_OUT) return;
  currentPointsState = i;
  SetParam("points", i);
}

void Gui::SetPointsState(int i) { SetParam("pointsState", i); }
// Addon, follower, points state and world chooser keep no memory: a repeated value is simply
// written again.
void Gui::ActivateWorldChooser(int i) { SetParam("worldchooser", i); }

void Gui::OpenPopup(const glow::Ref<glow::SceneObject>& panel) {
  // Shows the requested panel and hides the other, since both share one pop-up animation. A new
  // pop-up panel has to join this list, or it is neither shown nor hidden here. If a pop-up is
  // already open, the contents change without a new animation.
  for (const auto* p : {&guiPopupConnectionPanel, &guiPopupResetPanel}) Show(*p, *p == panel);
  ActivatePopup(POPUP_IN);
}

void Gui::LeaveOverworld() {
  // Safe to ask for in scenes that never showed points, because ActivatePoints drops that request
  // itself.
  ActivatePoints(POINTS_OUT);
  ActivateFollower(FOLLOWER_OUT);
  ActivateWorldChooser(WORLDCHOOSER_OUT);
  FadeBlack(FADE_TO_BLACK_UP);
}

// --- buttons ---------------------------------------------------------------------------

void Gui::GameStartButtonPressed() {
  // PopupOpen guards the buttons that lie behind a pop-up, so a press cannot reach them while one
  // is up.
  if (PopupOpen()) return;
  // The title's buttons go before the event is sent, which keeps a second press from starting the
  // game twice.
  ShowGameUpdateButtonPanel(false);
  ShowGameStartButtonPanel(false);
  ShowGameResetButtonPanel(false);
  ShowInfoButton(false);
  ShowQuitButton(false);
  EventHandler::DispatchEvent(EVENT_GAME_START_BUTTON_PRESSED, True());
}

void Gui::GameResetButtonPressed() {
  if (PopupOpen()) return;
  // Puts the question back before the panel opens, because an earlier deletion may have left the
  // answer showing.
  ShowResetAnswer(false);
  OpenPopup(guiPopupResetPanel);
}

void Gui::PopupResetButtonPressed() {
  // Pressed inside the open pop-up, so there is no PopupOpen check here. The title's reset button
  // goes as well, since there is nothing left to delete.
  ShowGameResetButtonPanel(false);
  Show(guiPopupResetButton, false);
  GameData* store = Game::Get()->GetGameData();
  // With no stored play data the deletion is skipped, but the player still gets the answer.
  if (store->HasPlayData()) store->DeletePlayData();
  // The question is answered: the pop-up says what happened instead of asking on.
  ShowResetAnswer(true);
}

void Gui::ShowResetAnswer(bool answer) {
  // Needs both parts; if either is missing, the children keep their state.
  if (!guiPopupResetPanel || !guiPopupResetDone) return;
  for (glow::Transform* child : guiPopupResetPanel->transform().children()) {
    glow::SceneObject* part = child->object();
    // With answer true, only guiPopupResetDone is active; with false, each direct child except
    // that one is. Children that should stay hidden along with the question need a parent of their
    // own.
    part->SetActive((part == guiPopupResetDone.get()) == answer);
  }
}

void Gui::PointsQuitButtonPressed() {
  // Two checks, because they end at different moments: PopupOpen turns false when closing begins,
  // while the flag normally stays down until the closing animation is done. The flag also covers a
  // busy games service.
  if (PopupOpen() || !pointsButtonClickable) return;
  EventHandler::DispatchEvent(EVENT_QUIT_BUTTON_PRESSED, True());
}

void Gui::QuitButtonPressed() {
  if (PopupOpen()) return;
  EventHandler::DispatchEvent(EVENT_QUIT_BUTTON_PRESSED, True());
}

// No pop-up check here: skipping is passed on whatever else is on screen.
void Gui::SkipButtonPressed() { EventHandler::DispatchEvent(EVENT_SKIP_BUTTON_PRESSED, True()); }

void Gui::PopupCloseButtonPressed() {
  // Only starts the closing. The hide event and the release of the points buttons wait for
  // PopupAnimationDone.
  if (popupClosable) ActivatePopup(POPUP_OUT);
}

void Gui::PointsStatisticsButtonPressed() {
  // The games service is addressed by event name alone, so these strings must match the names it
  // listens for.
  if (pointsButtonClickable) EventHandler::DispatchEvent("SocialServiceShowAllLeaderBoards", std::string());
}

void Gui::PointsPointsButtonPressed() {
  if (pointsButtonClickable) EventHandler::DispatchEvent(EVENT_POINTS_BUTTON_PRESSED);
}

void Gui::PointsLoginButtonPressed() {
  if (pointsButtonClickable) EventHandler::DispatchEvent("SocialServiceLogin", std::string());
}

void Gui::PointsAchivementButtonPressed() {
  if (pointsButtonClickable) EventHandler::DispatchEvent("SocialServiceShowAchievements", std::string());
}

void Gui::InfoButtonPressed() {
  if (PopupOpen()) return;
  // Without a current platform the press does nothing.
  if (auto* platform = glow::Platform::current()) platform->OpenURL(GLOW_INFO_PAGE_URL);
}

void Gui::UpdateButtonPressed() {
  // An empty address means no update was offered, so there is nothing to open.
  if (PopupOpen() || storeUrl.empty()) return;
  if (auto* platform = glow::Platform::current()) platform->OpenURL(storeUrl);
}

// --- animation callbacks ---------------------------------------------------------------

void Gui::TimeOut() {
  // Called by the time-out animation that LevelEventTimeOut started. The event goes out before the
  // fade begins, so listeners learn of the time-out while the level is still visible.
  EventHandler::DispatchEvent(EVENT_TIME_OUT, True());
  FadeBlack(FADE_TO_BLACK_DOWN);
}

void Gui::FadedToBlack() {
  // Ignores a callback that arrives after another state was requested. If a fade from black has
  // replaced the fade to black, a late call would otherwise mute the sound and announce a dark
  // screen.
  if (currentFadeState != FADE_TO_BLACK_UP && currentFadeState != FADE_TO_BLACK_DOWN) return;
  // Muted before the event goes out, so the sound is already off when listeners react to the dark
  // screen.
  SetAudioListenerValue(0);
  EventHandler::DispatchEvent(EVENT_FADE_TO_BLACK, True());
}

void Gui::FadedFromBlack() {
  // The same check for the other direction: a fade to black requested meanwhile means the scene is
  // no longer being revealed, so nothing is announced.
  if (currentFadeState != FADE_FROM_BLACK_UP && currentFadeState != FADE_FROM_BLACK_DOWN) return;
  EventHandler::DispatchEvent(EVENT_FADE_FROM_BLACK, True());
}

void Gui::AddonIn() {}

void Gui::PopupAnimationDone() {
  // The animation may call back after opening too; only a finished closing counts. Otherwise the
  // points buttons would be released while the pop-up is still up.
  if (currentPopupState != POPUP_OUT) return;
  EventHandler::DispatchEvent(EVENT_HIDE_POPUP, True());
  pointsButtonClickable = true;
}

void Gui::SetAudioListenerValue(float volume) { glow::SetListenerVolume(volume); }

// Called by LevelEventTimeChanged for each time event at 9 seconds or less, and also bound by name
// in Describe.
void Gui::PlayTimeSound() { PlayClip(audioEffectSource.get(), audioTimeClip); }
