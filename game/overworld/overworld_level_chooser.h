#pragma once
// A level entrance on an overworld map. It opens once the entrance before it has had its
// level finished (or the world gate before it has let the creature through), shows the level's name and best completion, greets the creature, takes the
// player in, and on the way back from its level plays the run's result against the best one,
// folds the run into the level's record and lets the next entrance open.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"
#include "engine/render/text_mesh.h"

class Game;
class LevelData;
class OverworldLevelSplitter;

// On every level entrance of an overworld map.
class OverworldLevelChooser : public glow::Behaviour {
 public:
  // "ani"
  static constexpr int BEFORE_GO_IN = 1, BEFORE_GO_IN_BACK = 2, GO_IN = 3, INACTIVE = 4, ACTIVATE = 5, ACTIVE = 6,
                       IMPROVEMENT = 7, CLEAR = 8, EQUAL = 9, LOWER = 10, MISS = 11;

  static inline const std::string EVENT_LEVEL_DATA_UPDATED = "OverworldLevelChooserEventLevelDataUpdated";
  static inline const std::string EVENT_GO_IN = "OverworldLevelChooserEventGoIn";
  static inline const std::string EVENT_GO_IN_DONE = "OverworldLevelChooserEventGoInDone";
  static inline const std::string EVENT_LAST_BEATEN = "OverworldLevelChooserEventLastBeaten";
  static inline const std::string EVENT_FIRST_TIME_BEATEN = "OverworldLevelChooserEventFirstTimeBeaten";
  static inline const std::string EVENT_PREV_FIRST_TIME_BEATEN = "OverworldLevelChooserEventPrevFirstTimeBeaten";
  static inline const std::string EVENT_ACTIVATION_DONE = "OverworldLevelChooserEventActivationDone";
  static inline const std::string EVENT_LEVEL_DATA_FOUND = "OverworldLevelChooserEventLevelDataFound";
  static inline const std::string EVENT_LEVEL_DATA_NOT_FOUND = "OverworldLevelChooserEventLevelDataNotFound";
  static inline const std::string EVENT_VISIT = "OverworldLevelChooserEventVisit";
  static inline const std::string EVENT_LEAVE = "OverworldLevelChooserEventLeave";
  static inline const std::string EVENT_ADD_POINTS = "OverworldLevelChooserEventAddPoints";

  // Editor.
  std::string sceneName;  // the level this entrance opens; also the name of its saved result
  std::string levelName;  // shown on the sign
  std::string tutorialSceneName;  // opened instead until the training is won with every follower
  std::string tutorialLevelName;  // the name of the training's saved result
  glow::Ref<OverworldLevelChooser> prevLevelChooser;  // the entrance before; none: open from the start
  glow::Ref<OverworldLevelSplitter> prevLevelSplitter;  // a world gate before this entrance
  glow::Ref<glow::Animator> animator;  // int parameter "ani" (the constants above)
  glow::Ref<glow::SceneObject> clearStar;  // shown once every follower of the level got home
  glow::Ref<glow::TextMesh> levelNameUiText, levelPercentUiText;
  glow::Ref<glow::SceneObject> playerParent;  // the creature is parented here on going in
  glow::Ref<glow::AudioSource> audioIdleSource, audioEffectSource;
  glow::AudioClipRef audioSchildClip, audioGoInClip, audioHitClip, audioFallClip;

  // Run time.
  Game* game = nullptr;
  std::shared_ptr<LevelData> levelData;  // the saved result of sceneName
  bool clicked = false;  // gone in: the level opens once the screen has faded
  bool clickable = true;  // false while a pop-up is open or a world is chosen
  bool socialLoggedIn = false;
  bool socialBusy = false;
  bool loadingTitle = false;
  bool playerInside = false;  // the creature is at this entrance
  bool tapStarted = false;    // the pointer went down on the entrance

  static void Describe(glow::ClassBuilder<OverworldLevelChooser>& c);

  // Engine calls.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerExit(const glow::Contact& contact) override;
  void OnTriggerEnter(const glow::Contact& contact) override;

  // Event handlers and by-name operations (many are called by the animation's events).
  glow::Routine WaitForDispatchStartEvents();
  void LevelOverworldEventLoadTitle();
  void SocialServiceLoggedIn();
  void SocialServiceLoggedOut();
  void SocialServiceBusy();
  void SocialServiceDone();
  void GuiEventShowPopup();
  void GuiEventHidePopup();
  void GuiWorldChooserEventGoToWorld();
  void OverworldLevelSplitterEventCleared(OverworldLevelSplitter* gate);
  void GuiEventFadeToBlack();
  void OverworldLevelChooserEventFirstTimeBeaten();
  void HandleActivation();
  void UpdateLevelData();
  void GoInDone();
  void ActivatingDone();
  void SkipLevelBeatenAnimation();
  void LevelBeatenAnimationDone();
  void SwitchPercentageText();
  void SwitchPercentageTextBack();
  void GoInButtonClick();
  void PlaySchildSound();
  void PlayGoInSound();
  void PlayHit();
  void PlayFallSound();
  void PlayAudio(glow::AudioClipRef clip);

  // Helpers and views.
  bool IsClickable() const;
  bool LoadTutorial() const;
  bool LevelHasLastBeenPlayed() const;
  bool TutorialHasLastBeenPlayed() const;
  bool LevelHasJustBeenBeaten() const;
  bool LevelHasBeenPlayed() const;
  bool LevelFirstTimeBeaten() const;
  bool IsActive() const;
  bool IsActivating() const;
  void SetInitialText();
  void SetActivationAnimationState();
  void SetClearState();
  void SetPlayerVisitState();
  void SetPlayerJustBeatenState();
  glow::SceneObject* GetPlayerParentTransform() const { return playerParent.get(); }
  // Inside its trigger volume, the building's footprint, at its depth.
  bool PointOnEntrance(glow::Vec2 screen) const;

 private:
  std::shared_ptr<LevelData> Record(const std::string& name) const;
  void SetAni(int value);
  void SetTriggerEnabled(bool on);
  void ShowPercent(float percent);
  void ReportReady();
  bool PointerOnEntrance() const;
};
