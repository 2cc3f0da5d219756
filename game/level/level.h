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

// On the "Level" object of every level scene.
class Level : public glow::Behaviour {
 public:
  static inline const std::string EVENT_QUIT = "LevelEventQuit";
  static inline const std::string EVENT_TIME_OUT = "LevelEventTimeOut";
  static inline const std::string EVENT_TIME_CHANGED = "LevelEventTimeChanged";
  static inline const std::string EVENT_FOLLOWER_ON_PLAYER_CHANGED = "LevelEventFollowerOnPlayerChanged";
  // Every level runs this long, whatever its scene says.
  static constexpr int kTimeLimit = 500;

  // --- Editor fields (set in scene files) ---
  int timeLevelMax = 10;  // the level's time, seconds; Start replaces it with kTimeLimit
  glow::Color levelColor{1, 1, 1, 1};  // the tint given to both materials at Start
  glow::MaterialRef spriteMaterial, wallMaterial;
  std::string statusSzeneName;  // the scene that shows the result; empty: "LevelStatus"

  // --- Run-time state ---
  Game* game = nullptr;
  std::string levelName;  // the scene's name
  glow::Ref<glow::SceneObject> player;  // the object tagged "Player"
  bool levelStarted = false;  // between the start pad's tap and the finish, time-out or quit
  bool playable = true;  // false while a focus point holds the camera
  int followerAlive = 0;  // count of followers announced alive
  int followerOnPlayer = 0;  // count of followers heading for the creature
  int followerInGoal = 0;  // count of followers that reached the goal
  float timeLevel = 0;          // playable seconds so far
  int lastTimeLevel = 0;        // remaining whole seconds last announced

  static void Describe(glow::ClassBuilder<Level>& c);

  // Engine calls.
  void Awake() override;
  void Start() override;
  void Update() override;

  // Event handlers, also by name.
  void LevelStartEventStarted(const Boolean* started);
  void PlayerEventLevelFinish(const Boolean* ignored);
  void CameraFocusPointEventFocus(CameraFocusPoint* point);
  void CameraFocusPointEventResetFocus();
  void FollowerEventAlive(const Boolean* alive);
  void FollowerEventInGoal(const Boolean* inGoal);
  void FollowerEventTargetChangedTo(glow::SceneObject* target);
  void FollowerEventTargetChangedFrom(glow::SceneObject* target);
  void GuiEventFadeToBlack(const Boolean* ignored);

  // Helpers and read-only views.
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
