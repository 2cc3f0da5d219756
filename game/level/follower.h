#pragma once
// One of the lost little creatures of a level. It waits until it has been on screen, wanders,
// and follows whatever has caught it: the creature's light, a sucker, a wind, the goal's wind.
// Every change of what it heads for is announced, which is how the level counts followers.
//
// Life cycle, events, targets and captures live in follower.cpp; wandering, steering, speed and
// the path check in follower_move.cpp; sorting and glow in follower_look.cpp; voices in
// follower_sound.cpp.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/physics/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/math.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"
#include "game/core/lerp_float.h"
#include "game/level/touch_count.h"

class LevelEnd;
class Player;
class Speeder;
class Sucker;
class Wind;

// On every "Follower" prefab of a level: wandering, being caught and led, and its voices.
class Follower : public glow::Behaviour {
 public:
  static inline const std::string EVENT_ALIVE = "FollowerEventAlive";
  static inline const std::string EVENT_IN_GOAL = "FollowerEventInGoal";
  static inline const std::string EVENT_TARGET_CHANGED_TO = "FollowerEventTargetChangedTo";
  static inline const std::string EVENT_TARGET_CHANGED_FROM = "FollowerEventTargetChangedFrom";
  // Seconds between wander choices and between path checks.
  static constexpr float kCheckInterval = 0.15f;
  // Target switches closer together than this are refused (going free never is).
  static constexpr double kSwitchGuard = 0.025;

  // Shared by all followers, so that a crowd caught at once is not a choir: when each voice
  // gate last opened its window (seconds of game time) and how many asked since.
  static inline double helpCheckTime = 0;
  static inline int helpCheckCnt = 0;  // counted, but no gate reads it
  static inline double surprizedSoundCheckTime = 0;
  static inline int surprizedSoundCheckCnt = 0;
  static inline double releaseSoundCheckTime = 0;
  static inline int releaseSoundCheckCnt = 0;
  static inline double heSoundCheckTime = 0;
  static inline int heSoundCheckCnt = 0;

  // --- Editor fields (set in scene files) ---
  glow::Ref<glow::SceneObject> target;  // the starting target, none means free; then what it heads for
  glow::Ref<glow::Animator> helpAnimator;  // takes the "help" and "nohelp" triggers
  // Steering gain: the body's velocity is its distance to the target (plus the wander) times
  // the fixed step times this. Units are 1/time^2. A speeder changes it while it holds.
  float speed = 100;
  float speedRecoveryTime = 1;  // time to regain full speed after a speeder lets go, seconds
  bool waitForSeen = true;  // stays put after the start until it has been on screen
  float randomDistance = 5;  // length of a wander step's offset, world units
  float randomSpeed = 10;  // how fast the wander offset turns to a new choice, 1/time
  // Time without a clear line to the creature or a sucker before it gives up, seconds.
  float releasePlayerAfterTime = 0.5f;
  glow::Ref<glow::SpriteRenderer> followerSpriteGlowRenderer;
  glow::Ref<glow::SpriteRenderer> followerSpriteRenderer;  // its visibility is "seen"
  glow::Ref<glow::AudioSource> audioIdleSource;  // the hum, louder and higher the faster it goes
  glow::Ref<glow::AudioSource> audioEffectSource;  // voices
  std::vector<glow::AudioClipRef> ohAudioClips;
  std::vector<glow::AudioClipRef> surprizedAudioClips;
  std::vector<glow::AudioClipRef> heAudioClips;
  std::vector<glow::AudioClipRef> lostAudioClips;  // with the call for help
  glow::AudioClipRef releaseAudioClip;

  // --- Run-time state ---
  float audioIdleSourceStartVolume = 1;  // this follower's hum loudness, scaled by how fast it moves
  float audioIdleSourceStartPitch = 1;  // this follower's hum pitch at its starting speed

 private:
  glow::Ref<Player> player;
  glow::Ref<LevelEnd> levelEnd;
  glow::Ref<Speeder> speeder;  // the speeder that holds it, if any
  glow::Ref<glow::Body> rigigbody;
  glow::Vec3 randomMovement;  // the wander offset now, world units
  glow::Vec3 lastRandomMovement;  // the wander offset it turns towards, world units
  float lastRandomTime = 0;  // seconds since the last wander choice
  glow::Quat targetRot{0, 0, 0, 0};  // the heading it turns towards; all zero: no heading yet
  float lastSawPlayerTime = 0;  // seconds without a clear line to its target
  // Game time of the last target switch; long ago: the first switch is never held back,
  // whatever the clock reads.
  double lastSwitchedTargetTime = -1;
  float startSpeed = 0;  // speed at Start
  LerpFloat speedLerp;  // the speed's ramp: "speeder" while held, "follower" back to startSpeed
  bool levelStarted = false;
  bool levelEnded = false;
  bool hasBeenSeen = false;
  int startSortingLayer = 0;  // the sprites' sorting layer and order at Start
  int startSortingLayerOrder = 0;
  TouchCount touching;

 public:
  static void Describe(glow::ClassBuilder<Follower>& c);

  // Engine calls and event handlers (follower.cpp).
  void Start() override;
  void FixedUpdate() override;
  void LevelStartEventStarted(const Boolean* started);
  void PlayerEventLevelFinish(const Boolean* ignored);
  void PlayerEventNoEnergy(const Boolean* noEnergy);
  void PlayerEventTriggering(const Boolean* triggering);
  void SuckerEventDisabled(Sucker* sucker);
  void WindEventDisabled(Wind* wind);
  void TransporterEventTransportedToPause(glow::SceneObject* transported);
  void SpeederEventTimeout(glow::SceneObject* follower);
  void SpeederEventDisabled(Speeder* disabled);

  // Targets and captures (follower.cpp).
  bool SetTarget(glow::SceneObject* next);
  glow::SceneObject* GetTarget() const;
  // Heading for something other than itself.
  bool HasTarget() const;
  bool HasSucker() const;
  bool HasWind() const;
  bool HasLevelEndWind() const;
  bool TargetIsPlayer() const;
  void ReleaseFollowerFromTarget();
  void HandleCollisionEnter(glow::SceneObject* other);
  void HandleCollisionExit(glow::SceneObject* other);
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerStay(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
  void OnCollisionEnter(const glow::Contact& contact) override;

  // Speeders (follower.cpp).
  void SetSpeeder(Speeder* s);
  void ClearSpeeder();
  bool HasSpeeder() const { return static_cast<bool>(speeder); }

  // Movement (follower_move.cpp).
  bool CheckFirstTimeSeen();
  bool RayCastCheckForObstacle(glow::Vec3 v, bool includeTriggers) const;
  void CheckPathToTarget();
  void CalcRandomMovement();
  void MoveAndRotate();
  void HandleSpeed();
  void DisableAtEnd();

  // Look (follower_look.cpp).
  void ResetSortingLayer();
  void SetSortingLayerName(const std::string& layer);
  void SetSortingLayerOrder(int order);
  void SetGlowColor(glow::Color color);
  void ResetGlowColor() { SetGlowColor({1, 1, 1, 1}); }
  void SetCollidingLayerJustFollower();
  void ResetCollidingLayer();

  // Voices and the call for help (follower_sound.cpp).
  void SetupAudioSources();
  void UpdateIdeAudioSource();
  glow::Routine CheckHelpLoop();
  void CheckHelp();
  void PlayOhSound();
  void PlaySurprizedSound();
  void PlayHeSound();
  void PlayLostSound();
  glow::Routine PlayReleaseSound();
  static bool PlaySurprizedSoundCheck();
  static bool PlayHeSoundCheck();
  static bool PlayReleaseSoundCheck();

  // Read-only views for tests and tools.
  bool HasBeenSeen() const { return hasBeenSeen; }
  float GetSpeed() const { return speed; }
  float GetLastSawPlayerTime() const { return lastSawPlayerTime; }
  Speeder* GetSpeeder() const { return speeder.get(); }

 private:
  void Announce(const std::string& event, glow::SceneObject* about);
  void PlayVoice(const std::vector<glow::AudioClipRef>& clips);
  void PlayOnce(const glow::AudioClipRef& clip);
  void StopListening();
};
