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

class LevelEnd : public glow::Behaviour {
 public:
  static inline const std::string EVENT_FINISHED = "LevelEndEventFinished";

 private:
  bool hasEnoughFollower = true;
  bool isFinishing = false;
  bool isClosing = false;
  bool isClosed = false;
  float waitTime = 0;
  bool isTriggerable = true;  // the creature has energy
  glow::Color currentColor, targetColor;
  LerpFloat colorTimeLerp;

 public:
  int followerNeededToActivate = 1;
  int waitToFinish = 4;  // seconds of wind; the goal then closes for half as long
  glow::Color inactiveColor{1, 1, 1, 1};
  glow::Color activeColor{0, 1, 0, 1};
  glow::Ref<Lights> lights;
  glow::Ref<glow::SpriteRenderer> buttonTopSpriteRenderer;
  glow::Ref<glow::SpriteRenderer> turbineTopSpriteRenderer;
  glow::Ref<glow::SpriteRenderer> levelendGroundSpriteRenderer;
  glow::Ref<glow::TextMesh> schildTextA, schildTextB;
  glow::Ref<glow::Animator> windAnimator, turbineAnimator;
  glow::Ref<glow::ParticleSystem> windParticle;
  glow::AudioClipRef idleInactiveClip, idleActiveClip;
  glow::Ref<glow::AudioSource> idleAudioSource;
  glow::Ref<glow::AudioSource> effectAudioSource;

  static void Describe(glow::ClassBuilder<LevelEnd>& c);

  void Start() override;
  void Update() override;

  void PlayerEventCharging(const Boolean* charging);
  void PlayerEventNoEnergy(const Boolean* ignored);
  void PlayerEventLevelFinish(const Boolean* ignored);
  void LevelEventFollowerOnPlayerChanged(const Integer* count);

  void WaitToFinish();
  bool IsActive() const { return hasEnoughFollower && isTriggerable; }
  void StartWind(bool on);
  void GoToTriggerableColor(bool lightPresent);
  void HandleColor();
  int getButtonSpriteSortingOrder() const;
  int getTurbineSpriteSortingOrder() const;
  std::string getLevelEndSortingLayerName() const;
  void PlayInactiveIdleSound();
  void StopIdleSound();
  void PlayActiveIdleSound();
  void PlayEffectSound();

  void OnTriggerStay(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

 private:
  void PlayIdle(const glow::AudioClipRef& clip);
};
