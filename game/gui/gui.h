#pragma once
// The GUI layer every scene carries: fades to and from black, the letterbox bars, a level's
// clock, the overworld's counters, pop-ups, the title's buttons, the skip button and the
// games-service buttons. Every look change goes through one animator; its animations call
// back (FadedToBlack, PopupAnimationDone, ...) and the scene's controller learns of a
// finished fade by "GuiEventFadeToBlack", which is when it loads the next scene.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_label.h"

class Boolean;
class Integer;
class Float;
class OverworldData;

class Gui : public glow::Behaviour {
 public:
  static inline const std::string EVENT_FADE_TO_BLACK = "GuiEventFadeToBlack";
  static inline const std::string EVENT_FADE_FROM_BLACK = "GuiEventFadeFromBlack";
  static inline const std::string EVENT_CINEMATIC_TO = "GuiEventCinematicTo";
  static inline const std::string EVENT_CINEMATIC_FROM = "GuiEventCinematicFrom";
  static inline const std::string EVENT_TIME_OUT = "GuiEventTimeOut";
  static inline const std::string EVENT_SET_ADDON = "GuiEventSetAddon";
  static inline const std::string EVENT_SET_WORLD_BUTTON = "GuiEventSetWorldButton";
  static inline const std::string EVENT_GAME_START_BUTTON_PRESSED = "GuiEventGameStartButtonPressed";
  static inline const std::string EVENT_SKIP_BUTTON_PRESSED = "GuiEventSkipButtonPressed";
  static inline const std::string EVENT_QUIT_BUTTON_PRESSED = "GuiEventQuitButtonPressed";
  static inline const std::string EVENT_POINTS_BUTTON_PRESSED = "GuiEventPointsButtonPressed";
  static inline const std::string EVENT_SHOW_POPUP = "GuiEventShowPopup";
  static inline const std::string EVENT_HIDE_POPUP = "GuiEventHidePopup";

  // "fade"
  static constexpr int BLACK = -1, NONE_BLACK = -2, FADE_FROM_BLACK_UP = 0, FADE_TO_BLACK_UP = 1,
                       FADE_FROM_BLACK_DOWN = 2, FADE_TO_BLACK_DOWN = 3;
  // "cinematic"
  static constexpr int NONE_CINEMATIC = 0, CINEMATIC = 1, TO_CINEMATIC = 2, FROM_CINEMATIC = 3;
  // "addon"
  static constexpr int ADDON = -1, NO_ADDON = 0, ADDON_IN = 1, ADDON_OUT = 2;
  // "time"; TIME_WARNING fires the trigger "timewarn" instead
  static constexpr int TIME = 0, TIME_WARNING = 1, TIME_OUT = 2;
  // "follower"
  static constexpr int NO_FOLLOWER = 0, FOLLOWER = 1, FOLLOWER_IN = 2, FOLLOWER_OUT = 3;
  // "points"
  static constexpr int NO_POINTS = 0, POINTS = 1, POINTS_IN = 2, POINTS_OUT = 3;
  // "pointsState"
  static constexpr int POINTS_DEFAULT = 0, POINTS_JUST_POINTS = 1;
  // "popup"
  static constexpr int NO_POPUP = 0, POPUP_IN = 1, POPUP_OUT = 2;
  // "worldchooser"
  static constexpr int NO_WORLDCHOOSER = 0, WORLDCHOOSER_IN = 1, WORLDCHOOSER_OUT = 2, WORLDCHOOSER = 3;

  // Start options, per scene.
  bool startInBlack = true;
  bool startWithUpFadeAnimation = false;
  bool startWithDownFadeAnimation = false;
  bool startInCinematic = true;
  bool startWithCinematicAnimation = false;
  bool startWithAddon = false, startWithAddonAnimation = false;
  bool startWithWorldChooser = false, startWithWorldChooserAnimation = false;
  bool startWithFollower = false, startWithFollowerAnimation = false;
  bool startWithPoints = false, startWithPointsAnimation = false;
  bool startWithInfoButton = false, startWithGameStartButton = false, startWithSkipButton = false;
  bool startShowTimePanel = false, startShowVignettePanel = false, startShowFpsPanel = false;

  glow::Ref<glow::Animator> guiAnimator;
  glow::Ref<glow::SceneObject> guiTimePanel, guiVignettePanel, guiFpsPanel, guiSavePanel, guiPointsDisplay;
  glow::Ref<glow::UILabel> guiTimeText, guiFollowerText, guiPointsText, guiLevelPointsText, guiLevelAddPointsText;
  glow::Ref<glow::SceneObject> guiGameStartButton, guiGameResetButton, guiGameUpdateButton, guiSkipButton,
      guiInfoButton, guiQuitButton, guiPointsQuitButton, guiPointsLoginButton, guiPointsBoardButton,
      guiPointsAchievementButton;
  glow::Ref<glow::SceneObject> guiPopupConnectionPanel, guiPopupResetPanel, guiPopupResetButton;
  // What the player is told when their progress is not safe on disk (the store's notices).
  glow::Ref<glow::SceneObject> guiNotSavedPanel;
  glow::Ref<glow::UILabel> guiNotSavedText;
  // The reset pop-up's answer once Delete was pressed: of the panel's children, it alone is
  // shown then, and all the others (the question) while it is not.
  glow::Ref<glow::SceneObject> guiPopupResetDone;
  glow::Ref<glow::AudioSource> audioEffectSource;
  glow::AudioClipRef audioTimeClip;
  glow::AudioClipRef audioTimeOutClip;  // the moment the level's time runs out

  // Run time.
  int currentFadeState = -3;  // the "fade" value set last; -3: none yet
  int currentPopupState = NO_POPUP;  // the "popup" value set last
  int currentPointsState = -1;  // the "points" value set last; -1: none yet
  bool pointsButtonClickable = true;  // false while the social service is busy or a pop-up is open
  bool popupClosable = true;
  std::string storeUrl;  // where the update button leads; empty: no update offered
  bool forceUpdate = false;  // this version is too old: the start button is not offered

  static void Describe(glow::ClassBuilder<Gui>& c);

  void Start() override;

  void UpdateServiceEventVersionForced(const std::string& url);
  void UpdateServiceEventVersionRecommented(const std::string& url);
  void GameStartEventGameTitleAnimationDone();
  void LevelOverworldEventSocialConnectFail();
  void SocialServiceBusy();
  void SocialServiceDone();
  void SocialServiceLoggedOut();
  void SocialServiceLoggedIn();
  void GameStartEventGameStarted();
  void TutorialEventLoadScene();
  void IntroTutorialEventAlreadyPlayed();
  void IntroTutorialEventLoadScene();
  void IntroEventLoadFirstOverworld();
  void IntroEventIntroAlreadyPlayed();
  void CameraFocusPointEventResetFocus();
  void CameraFocusPointEventFocus();
  void LevelOverworldEventAddonFound(const std::string& addon);
  glow::Routine LevelOverworldEventLoadTitle();
  void LevelOverworldEventOverworldSwitch();
  void LevelOverworldEventOverworldFound(const OverworldData* world);
  void GuiAddonAddonAnimated();
  void LevelOverworldEventFollowerInGoalChanged(int followers);
  void LevelOverworldEventPointsChanged(float points);
  void LevelOverworldEventLevelPointsChanged(float points);
  glow::Routine LevelOverworldEventSaved();
  glow::Routine LevelOverworldEventSaveFailed();
  void LevelOverworldEventHasVisetedLevelData();
  void OverworldLevelChooserEventGoInDone();
  glow::Routine OverworldLevelChooserEventAddPoints(const Float* gain);
  void LevelEventTimeChanged(const Integer* seconds);
  glow::Routine LevelEventQuit();
  void LevelEventTimeOut();
  void LevelEndEventFinished();
  void PlayerEventLevelFinish();
  void LevelStartEventStarted();
  void LevelStatusEventFinished();

  void ShowInfoButton(bool show);
  void ShowQuitButton(bool show);
  void ShowGameStartButtonPanel(bool show);
  void ShowGameResetButtonPanel(bool show);
  void ShowGameUpdateButtonPanel(bool show);
  void ShowSkipButtonPanel(bool show);
  void ShowFpsPanel(bool show);
  void ShowTimePanel(bool show);
  void ShowVignettePanel(bool show);

  void ActivateTime(int i);
  void ActivateCinematic(int i);
  void FadeBlack(int i);
  void ActivatePopup(int i);
  void ActivateAddon(int i);
  void ActivateFollower(int i);
  void ActivatePoints(int i);
  void SetPointsState(int i);
  void ActivateWorldChooser(int i);

  void GameStartButtonPressed();
  void GameResetButtonPressed();
  void PopupResetButtonPressed();
  void PointsQuitButtonPressed();
  void QuitButtonPressed();
  void SkipButtonPressed();
  void PopupCloseButtonPressed();
  void PointsStatisticsButtonPressed();
  void PointsPointsButtonPressed();
  void PointsLoginButtonPressed();
  void PointsAchivementButtonPressed();
  void InfoButtonPressed();
  void UpdateButtonPressed();

  void TimeOut();
  void FadedToBlack();
  void FadedFromBlack();
  void AddonIn();
  void PopupAnimationDone();

  void SetAudioListenerValue(float volume);
  void PlayTimeSound();
  // Shows the save store's newest notice, if there is one, for a few seconds.
  glow::Routine ShowSaveNotice();

 private:
  bool PopupOpen() const { return currentPopupState == POPUP_IN; }
  void OpenPopup(const glow::Ref<glow::SceneObject>& panel);
  void ShowResetAnswer(bool answer);
  // Points, follower counter and world chooser out, then the fade that leaves the map.
  void LeaveOverworld();
  void SetParam(const char* name, int value);

  int noticesShown_ = 0;  // a newer notice keeps the panel up for its own full time
};
