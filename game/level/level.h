#pragma once
// The controller of a level scene: clears the event bus, runs the level's clock, counts the
// followers, watches the quit key, and once the screen has faded either records the run and
// shows its result or goes back to the overworld.
#include <string>

#include "engine/render/material.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"
#include "game/core/game.h"

class CameraFocusPoint;

class Level : public glow::Behaviour {
 public:
  static inline const std::string EVENT_QUIT = "LevelEventQuit";
  static inline const std::string EVENT_TIME_OUT = "LevelEventTimeOut";
  static inline const std::string EVENT_TIME_CHANGED = "LevelEventTimeChanged";
  static inline const std::string EVENT_FOLLOWER_ON_PLAYER_CHANGED = "LevelEventFollowerOnPlayerChanged";
  // Every level runs this long, whatever its scene says.
  static constexpr int kTimeLimit = 500;

  Game* game = nullptr;
  std::string levelName;
  glow::Ref<glow::SceneObject> player;
  bool levelStarted = false;
  bool playable = true;  // false while a focus point holds the camera
  int followerAlive = 0;
  int followerOnPlayer = 0;
  int followerInGoal = 0;
  int timeLevelMax = 10;
  glow::Color levelColor{1, 1, 1, 1};
  glow::MaterialRef spriteMaterial, wallMaterial;
  std::string statusSzeneName;  // empty: "LevelStatus"
  float timeLevel = 0;          // playable seconds so far
  int lastTimeLevel = 0;        // remaining whole seconds last announced

  static void Describe(glow::ClassBuilder<Level>& c);

  void Awake() override;
  void Start() override;
  void Update() override;

  void LevelStartEventStarted(const Boolean* started);
  void PlayerEventLevelFinish(const Boolean* ignored);
  void CameraFocusPointEventFocus(CameraFocusPoint* point);
  void CameraFocusPointEventResetFocus();
  void FollowerEventAlive(const Boolean* alive);
  void FollowerEventInGoal(const Boolean* inGoal);
  void FollowerEventTargetChangedTo(glow::SceneObject* target);
  void FollowerEventTargetChangedFrom(glow::SceneObject* target);
  void GuiEventFadeToBlack(const Boolean* ignored);

  void HandleTime();
  void HandleQuitButton();
  void CreateLevelData();

  float GetRemainingTime() const;
  int GetFollowerAlive() const { return followerAlive; }
  int GetFollowerOnPlayer() const { return followerOnPlayer; }
  int GetFollowerInGoal() const { return followerInGoal; }
  glow::Color GetLevelColor() const { return levelColor; }

 private:
  void FollowerOnPlayerChangedBy(int delta);
};
