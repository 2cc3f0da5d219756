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

  glow::Ref<glow::Animator> animator;
  float notTouchingInterval = 3;
  bool showAfterTraining = false;
  bool showAfterLevel = false;
  std::string tutorialSceneName;
  std::string levelSceneName;

  // Run time.
  float lastTimeTouching = 0;
  bool isTouching = false;
  bool isActive = false;

  static void Describe(glow::ClassBuilder<Swipe>& c);

  void Start() override;
  void OverworldLevelChooserEventGoIn();
  void FixedUpdate() override;
  bool LevelEnded() const;
  bool TrainingEnded() const;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

 private:
  void Hide();
};
