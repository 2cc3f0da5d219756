#pragma once
// The controller of an overworld map: it keeps the world's saved record, adds up the results
// its level entrances report and those of every other world reached, tells the GUI the
// totals, saves after a level result was taken in, and leaves the map for another world or
// for the title once the GUI has faded out.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/material.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class Game;
class GameData;
class LevelData;
class OverworldData;

class LevelOverworld : public glow::Behaviour {
 public:
  static inline const std::string EVENT_FOLLOWER_IN_GOAL_CHANGED = "LevelOverworldEventFollowerInGoalChanged";
  static inline const std::string EVENT_POINTS_CHANGED = "LevelOverworldEventPointsChanged";
  static inline const std::string EVENT_LEVEL_POINTS_CHANGED = "LevelOverworldEventLevelPointsChanged";
  static inline const std::string EVENT_LEVEL_HAS_VISITED_LEVEL_DATA = "LevelOverworldEventHasVisetedLevelData";
  static inline const std::string EVENT_OVERWORLD_FOUND = "LevelOverworldEventOverworldFound";
  static inline const std::string EVENT_ADDON_FOUND = "LevelOverworldEventAddonFound";
  static inline const std::string EVENT_SAVED = "LevelOverworldEventSaved";
  static inline const std::string EVENT_SAVE_FAILED = "LevelOverworldEventSaveFailed";
  static inline const std::string EVENT_OVERWORLD_SWITCH = "LevelOverworldEventOverworldSwitch";
  static inline const std::string EVENT_OVERWORLD_SOCIAL_CONNECT_FAIL = "LevelOverworldEventSocialConnectFail";
  static inline const std::string EVENT_LOAD_TITLE = "LevelOverworldEventLoadTitle";

  // Editor.
  // The map's tints, given to the two materials at Start; with checkForAltColor the alt pair
  // is eased to while the creature is inside this object's volume.
  glow::Color levelColor{1, 1, 1, 1}, backgroundColor{1, 1, 1, 1};
  glow::Color altLevelColor{1, 1, 1, 1}, altBackgroundColor{1, 1, 1, 1};
  glow::MaterialRef spriteMaterial, backgroundMaterial;
  bool checkForAltColor = false;
  glow::Ref<glow::AudioSource> musicAudioSource;
  glow::AudioClipRef musicClip, altMusicClip;  // outside and inside the volume

  // Run time.
  Game* game = nullptr;
  GameData* gameData = nullptr;
  std::string overworldName;  // the scene's name
  std::shared_ptr<OverworldData> overworldData;  // this map's record in the store
  bool firstTimeReached = false;  // the store had no record of this map yet
  bool setAltLevelColor = false;  // the creature is inside the volume
  // Totals of the other maps.
  int globalFollowerInGoal = 0;
  float globalPoints = 0;
  // Totals of this map's entrances, as they report.
  int levelCount = 0;  // count of entrances
  int levelBeaten = 0;  // count of entrances with a saved result
  float levelPercent = 0;  // sum of their best percentages; divided by levelCount when saved
  int followerAlive = 0;
  int followerInGoal = 0;
  float levelPoints = 0;
  bool socialLoggedIn = false;
  bool worldSwitchAllowed = true;  // false while a pop-up is open, the service is busy or going in
  std::string worldSwitchName;  // the map to open once the screen has faded
  bool loadTitle = false;  // the title opens once the screen has faded

  static void Describe(glow::ClassBuilder<LevelOverworld>& c);

  // Engine calls and helpers.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
  glow::Routine WaitForDispatchEvents();
  void HandleQuitButton();
  glow::Routine HandleAddons();
  void HandleAddon(const std::string& addon);
  glow::Routine HandleOtherOverworlds();
  void HandleOtherOverWorld(const std::shared_ptr<OverworldData>& world);

  // Event handlers, also by name.
  void SocialServiceLoginFail();
  void SocialServiceLoggedIn();
  void SocialServiceLoggedOut();
  void SocialServiceBusy();
  void SocialServiceDone();
  void GuiEventQuitButtonPressed();
  void GuiEventShowPopup();
  void GuiEventHidePopup();
  void GuiEventFadeToBlack();
  void GuiEventPointsButtonPressed();
  void OverworldLevelChooserEventGoIn();
  void GuiWorldChooserEventGoToWorld(const std::string& world);
  void GuiWorldChooserEventGoToTutorial(const std::string& world);
  void OverworldWorldChooserEventGoToWorld(const std::string& world);
  void OverworldLevelChooserEventLevelDataUpdated();
  void OverworldLevelChooserEventLevelDataNotFound();
  void OverworldLevelChooserEventLevelDataFound(const LevelData* record);
  void OverworldLevelChooserEventVisit(const LevelData* record);
  void OverworldLevelChooserEventLeave();

 private:
  void DispatchTotals();
  void RequestWorld(const std::string& world);
  void SwitchMusic(const glow::AudioClipRef& clip);
};
