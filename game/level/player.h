#pragma once
// The creature the user steers with one finger. Its light is its energy: it drains in flight,
// fills at charging stations, and at zero the creature goes grey and slow. Resting in a
// station, a trigger or an open goal makes that object its target, and it settles onto it.
//
// The movement and input live in player_move.cpp, energy and the objects it rests on in
// player_energy.cpp, the three sound channels in player_sound.cpp.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_volume.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/math.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"
#include "game/core/lerp_float.h"

class CameraFocusPoint;
class LevelEnd;
class Loader;
class Trigger;

class Player : public glow::Behaviour {
 public:
  static inline const std::string EVENT_TRIGGERING = "PlayerEventTriggering";
  static inline const std::string EVENT_CHARGING = "PlayerEventCharging";
  static inline const std::string EVENT_NO_ENERGY = "PlayerEventNoEnergy";
  static inline const std::string EVENT_ENERGY_FLICKER = "PlayerEventEnergyFlicker";
  static inline const std::string EVENT_ENERGY_FULL = "PlayerEventEnergyFull";
  static inline const std::string EVENT_LEVEL_FINISH = "PlayerEventLevelFinish";
  static inline const std::string EVENT_FIRST_TIME_SEEN = "PlayerEventFirstTimeSeen";
  static constexpr int HINT_IDLE = 0;
  static constexpr int HINT_ERROR = 1;
  static constexpr int HINT_WARNING = 2;
  static constexpr int HINT_OK = 3;
  static constexpr int PLAYER_STAND_IDLE = 0;
  static constexpr int PLAYER_FLY_IDLE = 1;
  static constexpr int PLAYER_FLY_NO_ENERGY = 2;
  // A press must land this close to the creature's centre (world units) to take hold of it.
  static constexpr float kGrabRadius = 1.5f;

 private:
  glow::Vec3 startPosition;
  glow::Quat targetRot{0, 0, 0, 0};  // all zero: no heading yet
  bool levelStarted = false;
  glow::Ref<LevelEnd> levelEnd;
  bool isLevelEnded = false;
  bool isTimeOut = false;
  bool hasBeenSeen = false;
  glow::Ref<glow::SceneObject> target;
  glow::Quat targetDiffRotation;
  LerpFloat moveToTargetLerp;
  bool onTarget = false;
  glow::Ref<Loader> loader;
  bool isCharging = false;

 public:
  glow::Ref<Trigger> trigger;

 private:
  bool isTriggering = false;
  bool hasInput = false;
  bool playable = true;
  int showingHint = HINT_IDLE;
  glow::Ref<glow::Camera> cam;
  float energy = 1;
  LerpFloat energyLerp;
  glow::Vec3 startGlowScale;
  glow::Vec3 startPlayerScale{1, 1, 1};
  glow::Vec3 startGlowScaleOffset;

 public:
  float energyFalloffTime = 1;
  float energyHintPercent = 0.33f;
  float lightRadius = 4;
  glow::Color noEnergyTintColor{0.5f, 0.5f, 0.5f, 1};
  float speed = 750;
  float inputScreenSize = 0.8f;
  float thickness = 0.5f;
  glow::Ref<glow::Animator> playerHintAnimator;
  glow::Ref<glow::Animator> playerGlowAnimator;
  glow::Ref<glow::Animator> playerSpriteAnimator;
  glow::Ref<glow::SpriteRenderer> playerSpriteRenderer;
  glow::Ref<glow::SceneObject> playerSpriteGlow;
  glow::Ref<glow::SpriteRenderer> playerSpriteGlowRenderer;
  glow::Ref<glow::CircleVolume> playerLightCollider;
  glow::Ref<glow::CircleVolume> playerCollider;
  glow::Ref<glow::AudioSource> audioEffectSource;
  glow::Ref<glow::AudioSource> audioOverlaySource;
  glow::Ref<glow::AudioSource> audioIdleSource;
  glow::AudioClipRef audioIdleFlyClip;
  glow::AudioClipRef audioIdleNoEnergyFlyClip;
  glow::AudioClipRef audioIdleStandClip;

 private:
  glow::Vec3 screenVector;  // pixel centre of the camera's viewport
  float screenLimit = 0;    // half the viewport's shorter side, pixels

 public:
  glow::AudioClipRef audioNoEnergyClip;
  glow::AudioClipRef audioEnergyWarningClip;
  glow::AudioClipRef audioEnergyFullClip;
  glow::AudioClipRef audioTriggeringClip;
  glow::AudioClipRef audioHitTriggerClip;
  glow::AudioClipRef audioHitEndClip;
  glow::AudioClipRef audioFromTriggerClip;
  glow::Ref<glow::Body> rigid2D;

 private:
  bool hasTouch = false;  // the hold came from a finger, not the mouse

 public:
  static void Describe(glow::ClassBuilder<Player>& c);

  // Life cycle and events (player.cpp).
  void Start() override;
  glow::Routine WaitForCameraAspect();
  void LevelStartEventStarted(const Boolean* started);
  void LevelEventTimeOut(const Boolean* ignored);
  void CameraFocusPointEventResetFocus();
  void CameraFocusPointEventFocus(CameraFocusPoint* ignored);
  void Update() override;
  void FixedUpdate() override;
  glow::Routine CheckFirstTimeSeen();

  // Input and movement (player_move.cpp).
  void CheckInput();
  void CalcViewport();
  void Move();
  void MoveToTarget();
  void MovedToTarget();
  void MovedFromTarget();
  void Rotate();
  void SetPlayerScale(float z);

  // What the creature rests on (player.cpp).
  bool HasTarget() const { return static_cast<bool>(target); }
  void SetTarget(glow::Component* behaviour);
  void SetTarget(glow::SceneObject* object);
  void UnsetTarget(glow::Component* behaviour);
  void UnsetTarget(glow::SceneObject* object);
  bool HasLevelEnd() const;
  void SetLevelEnd(LevelEnd* end);
  void UnsetLevelEnd(LevelEnd* end);
  bool HasTrigger() const;
  void SetTrigger(Trigger* t);
  void UnsetTrigger(Trigger* t);
  bool HasLoader() const { return static_cast<bool>(loader); }
  void SetLoader(Loader* l);
  void UnsetLoader(Loader* l);
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

  // Energy, charging, triggering and the finish (player_energy.cpp).
  void ToggleCharging();
  void PushTrigger();
  void ReleaseTrigger();
  void FinishLevel();
  float GetEnergy() const { return energy; }
  float GetLightRadius() const;
  void HandleHint();
  void HandleEnergy();
  void NoEnergy();
  bool CollidedWithPlayer(const glow::SceneObject* other) const;
  void ScaleGlow();
  void ShowGlowFull(bool full);
  void ShowGlowFlicker(bool flicker);
  void ShowHint(int hint);
  void SetSortingLayerName(const std::string& layer);
  void SetSortingLayerOrder(int order);
  void AnimatePlayer(int animation);

  // Sound channels (player_sound.cpp).
  void UpdateIdeAudioSources();
  void PlayIdleFlySound();
  void PlayIdleStandSound();
  void PlayIdleNoEnergySound();
  void PlayHitTriggerSound();
  void PlayHitEndSound();
  void PlayIdleClip(const glow::AudioClipRef& clip, bool loop);
  void PlayNoEnergySound();
  void PlayEnergyWarningSound();
  void StopEnergyWarningSound();
  void PlayEnergyFullSound();
  void PlayTriggeringSound();
  void PlayReleaseTriggerSound();
  void PlayEffectClip(const glow::AudioClipRef& clip, bool loop);
  void PlayOverlayClip(const glow::AudioClipRef& clip, bool loop);
  void StopOverlayClip(const glow::AudioClipRef& clip);

  // Read-only views for the camera, the goal, the followers and tests.
  bool HasInput() const { return hasInput; }
  bool IsCharging() const { return isCharging; }
  bool IsTriggering() const { return isTriggering; }
  bool IsLevelEnded() const { return isLevelEnded; }
  bool IsOnTarget() const { return onTarget; }
  glow::SceneObject* GetTarget() const { return target.get(); }
  int GetShowingHint() const { return showingHint; }

 private:
  void SetupLight();
  void SetVolumesEnabled(bool on);
  void SetLightShown(bool on);
};
