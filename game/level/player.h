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

// On the root of the Creature prefab in every level: steering, energy, what it rests on, sounds.
class Player : public glow::Behaviour {
 public:
  static inline const std::string EVENT_TRIGGERING = "PlayerEventTriggering";
  static inline const std::string EVENT_CHARGING = "PlayerEventCharging";
  static inline const std::string EVENT_NO_ENERGY = "PlayerEventNoEnergy";
  static inline const std::string EVENT_ENERGY_FLICKER = "PlayerEventEnergyFlicker";
  static inline const std::string EVENT_ENERGY_FULL = "PlayerEventEnergyFull";
  static inline const std::string EVENT_LEVEL_FINISH = "PlayerEventLevelFinish";
  static inline const std::string EVENT_FIRST_TIME_SEEN = "PlayerEventFirstTimeSeen";
  // Values of the hint animator's "hint" integer.
  static constexpr int HINT_IDLE = 0;
  static constexpr int HINT_ERROR = 1;    // no energy left
  static constexpr int HINT_WARNING = 2;  // energy below energyHintPercent while draining
  static constexpr int HINT_OK = 3;       // charged full
  // Values of the sprite animator's "animation" integer.
  static constexpr int PLAYER_STAND_IDLE = 0;
  static constexpr int PLAYER_FLY_IDLE = 1;
  static constexpr int PLAYER_FLY_NO_ENERGY = 2;
  // A press must land this close to the creature's centre (world units) to take hold of it.
  static constexpr float kGrabRadius = 1.5f;

  // --- Editor fields (set in scene files) ---
  float energyFalloffTime = 1;  // time a full light takes to drain to nothing in flight, seconds
  float energyHintPercent = 0.33f;  // energy (0..1 fraction) below which the low-energy warning shows
  float lightRadius = 4;  // radius of the glow and the light volume at full energy, world units
  glow::Color noEnergyTintColor{0.5f, 0.5f, 0.5f, 1};  // sprite tint while the energy is gone
  // Steering gain: the body's velocity is its distance to the aim point times the fixed step
  // times this. Units are 1/time^2; a third of it while held without energy.
  float speed = 750;
  // Radius of the steering circle around the viewport's centre, as a fraction of half the
  // viewport's shorter side (0..1); a press beyond it steers as one on it.
  float inputScreenSize = 0.8f;
  // How far in front of what it rests on the creature settles, world units along z.
  float thickness = 0.5f;
  glow::Ref<glow::Animator> playerHintAnimator;    // takes "hint" (HINT_*)
  glow::Ref<glow::Animator> playerGlowAnimator;    // takes the "full" and "flicker" bools
  glow::Ref<glow::Animator> playerSpriteAnimator;  // takes "animation" (PLAYER_*)
  glow::Ref<glow::SpriteRenderer> playerSpriteRenderer;  // the creature's body; tinted without energy
  glow::Ref<glow::SceneObject> playerSpriteGlow;  // the glow, scaled with the energy
  glow::Ref<glow::SpriteRenderer> playerSpriteGlowRenderer;  // hidden without energy
  glow::Ref<glow::CircleVolume> playerLightCollider;  // the light volume; its radius follows the energy
  glow::Ref<glow::CircleVolume> playerCollider;  // the body's own volume; sets the glow's smallest size
  glow::Ref<glow::AudioSource> audioEffectSource;   // one-off effects
  glow::Ref<glow::AudioSource> audioOverlaySource;  // the low-energy warning over the others
  glow::Ref<glow::AudioSource> audioIdleSource;     // idle loops and the landing sounds
  glow::AudioClipRef audioIdleFlyClip;
  glow::AudioClipRef audioIdleNoEnergyFlyClip;
  glow::AudioClipRef audioIdleStandClip;
  glow::AudioClipRef audioNoEnergyClip;
  glow::AudioClipRef audioEnergyWarningClip;
  glow::AudioClipRef audioEnergyFullClip;
  glow::AudioClipRef audioTriggeringClip;  // on charging's start and end, pushing a trigger, the finish
  glow::AudioClipRef audioHitTriggerClip;  // on settling onto a trigger or a station
  glow::AudioClipRef audioHitEndClip;      // on settling onto the goal
  glow::AudioClipRef audioFromTriggerClip;  // on leaving a trigger or a station, and at the start
  glow::Ref<glow::Body> rigid2D;  // the body the steering sets the velocity of

  // --- Run-time state ---
  glow::Ref<Trigger> trigger;  // the trigger it is inside or resting on

 private:
  glow::Vec3 startPosition;  // where it stood at Start; its z is the flying depth
  glow::Vec3 startGlowScale;  // the glow's growth from no energy to full energy, world units
  glow::Vec3 startPlayerScale{1, 1, 1};  // local scale at Start, before the depth scaling
  glow::Vec3 startGlowScaleOffset;  // the glow's scale at no energy: just past the body's volume
  glow::Quat targetRot{0, 0, 0, 0};  // the heading it turns towards; all zero: no heading yet
  glow::Quat targetDiffRotation;  // the target's rotation when the creature settled onto it
  glow::Ref<glow::SceneObject> target;  // what it rests on or moves to (station, trigger, goal)
  glow::Ref<LevelEnd> levelEnd;  // the goal it is inside
  glow::Ref<Loader> loader;  // the charging station it is inside
  glow::Ref<glow::Camera> cam;
  LerpFloat moveToTargetLerp;  // the depth change onto and off the target, 0.2 s
  LerpFloat energyLerp;  // energy's ramp: "down" in flight, "up" while charging
  float energy = 1;  // 0..1 fraction of a full light
  int showingHint = HINT_IDLE;  // the hint shown now
  bool levelStarted = false;  // the start pad was tapped
  bool isLevelEnded = false;  // it finished on the open goal
  bool isTimeOut = false;  // the level's time ran out
  bool hasBeenSeen = false;  // was on screen before the start
  bool onTarget = false;  // settled onto its target (not moving in or out)
  bool isCharging = false;
  bool isTriggering = false;  // rests on a pushed trigger
  bool hasInput = false;  // the user holds it
  bool hasTouch = false;  // the hold came from a finger, not the mouse
  bool playable = true;  // false while the camera shows a focus point
  glow::Vec3 screenVector;  // pixel centre of the camera's viewport
  float screenLimit = 0;    // half the viewport's shorter side, pixels

 public:
  static void Describe(glow::ClassBuilder<Player>& c);

  // Engine calls (player.cpp).
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

  // Event handlers, also by name (player.cpp).
  void LevelStartEventStarted(const Boolean* started);
  void LevelEventTimeOut(const Boolean* ignored);
  void CameraFocusPointEventResetFocus();
  void CameraFocusPointEventFocus(CameraFocusPoint* ignored);

  // Routines (player.cpp).
  glow::Routine WaitForCameraAspect();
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
  // Helpers (player.cpp, player_energy.cpp).
  void SetupLight();
  void SetVolumesEnabled(bool on);
  void SetLightShown(bool on);
};
