#pragma once
// The swipe hint of an overworld: when the creature has rested in the hint's zone for a
// while (under the hint's conditions), a hand shows how to drag the map.
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class Swipe : public glow::Behaviour {
 public:
  static constexpr int HIDE = 1, SHOW = 2;  // "enable"

  // Editor.
  glow::Ref<glow::Animator> animator;  // int parameters "enable" (HIDE, SHOW) and "state"
  float notTouchingInterval = 3;  // seconds the creature floats in its volume before the hint shows
  bool showAfterTraining = false;  // only once the training was won with every follower, before the level is played
  bool showAfterLevel = false;  // only once the level has been played
  std::string tutorialSceneName;  // the training that showAfterTraining asks about
  std::string levelSceneName;  // the level both conditions ask about

  // Run time.
  float lastTimeTouching = 0;  // game time the creature came in, seconds
  bool isTouching = false;  // the creature is in the volume and the hint may show
  bool isActive = false;  // the hint is shown

  static void Describe(glow::ClassBuilder<Swipe>& c);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
  void OverworldLevelChooserEventGoIn();  // also by name
  bool LevelEnded() const;
  bool TrainingEnded() const;

 private:
  void Hide();
};
