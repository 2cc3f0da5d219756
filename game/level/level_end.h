#pragma once
// The level's goal: open while the creature has light and enough followers; resting on it
// finishes the level, its wind carries the followers home, and it closes and announces the end.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"
#include "game/core/integer.h"
#include "game/core/lerp_float.h"
#include "game/level/lights.h"

// On the goal object of every level.
class LevelEnd : public glow::Behaviour {
 public:
  static inline const std::string EVENT_FINISHED = "LevelEndEventFinished";

  // --- Editor fields (set in scene files) ---
  int followerNeededToActivate = 1;  // count of followers on the creature that opens it
  int waitToFinish = 4;  // seconds of wind; the goal then closes for half as long
  glow::Color inactiveColor{1, 1, 1, 1};  // the button's colour while closed or without light
  glow::Color activeColor{0, 1, 0, 1};  // the button's colour while open with the light on it
  glow::Ref<Lights> lights;  // lit while the wind blows
  glow::Ref<glow::SpriteRenderer> buttonTopSpriteRenderer;  // tinted; the creature sorts above it
  glow::Ref<glow::SpriteRenderer> turbineTopSpriteRenderer;
  glow::Ref<glow::SpriteRenderer> levelendGroundSpriteRenderer;  // its layer is the creature's at the finish
  glow::Ref<glow::TextMesh> schildTextA, schildTextB;  // both show followerNeededToActivate
  glow::Ref<glow::Animator> windAnimator, turbineAnimator;  // bool parameter "startWind"
  glow::Ref<glow::ParticleSystem> windParticle;
  glow::AudioClipRef idleInactiveClip, idleActiveClip;  // idle loops before and after the finish
  glow::Ref<glow::AudioSource> idleAudioSource;
  glow::Ref<glow::AudioSource> effectAudioSource;  // at the finish and on closing

 private:
  // --- Run-time state ---
  bool hasEnoughFollower = true;  // enough followers on the creature; false again once it finished
  bool isFinishing = false;  // the creature finished on it: the wind blows, then it closes
  bool isClosing = false;
  bool isClosed = false;  // EVENT_FINISHED was sent
  float waitTime = 0;  // seconds into the wind, then into the closing
  bool isTriggerable = true;  // the creature has energy
  glow::Color currentColor, targetColor;  // the button's blend from and to
  LerpFloat colorTimeLerp;  // the button's blend, 0.25 s

 public:
  static void Describe(glow::ClassBuilder<LevelEnd>& c);

  // Engine calls.
  void Start() override;
  void Update() override;
  void OnTriggerStay(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

  // Event handlers, also by name.
  void PlayerEventCharging(const Boolean* charging);
  void PlayerEventNoEnergy(const Boolean* ignored);
  void PlayerEventLevelFinish(const Boolean* ignored);
  void LevelEventFollowerOnPlayerChanged(const Integer* count);

  // By-name operations.
  void StartWind(bool on);
  void PlayInactiveIdleSound();
  void StopIdleSound();
  void PlayActiveIdleSound();
  void PlayEffectSound();

  // Helpers, and views for the creature.
  void WaitToFinish();
  bool IsActive() const { return hasEnoughFollower && isTriggerable; }
  void GoToTriggerableColor(bool lightPresent);
  void HandleColor();
  int getButtonSpriteSortingOrder() const;
  int getTurbineSpriteSortingOrder() const;
  std::string getLevelEndSortingLayerName() const;

 private:
  void PlayIdle(const glow::AudioClipRef& clip);
};
