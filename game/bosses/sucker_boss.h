#pragma once
// The mother sucker and her arms, world 1's boss. The fight is a script of numbered states:
// the mother opens and the creature knocks her head off; her arms then light up one after
// another and must be knocked in that same order, each within a time limit, while they dodge.
// Three rounds of arms between four knocks on the mother; then she dies, the camera shows the
// exit opening, and she comes back as a large ordinary sucker. Two camera focus points drive
// the script: each "Focused" moves it one step on.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/base/math.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "game/core/boolean.h"

class CameraFocusPoint;
class SuckerBase;
class SuckerBossArm;
class Trigger;

class SuckerBoss : public glow::Behaviour {
 public:
  // Fight states (`state`), in the order they are played.
  static constexpr int STATE_WAITING = -1;
  static constexpr int STATE_FLY_TO_MOTHER = 0;
  static constexpr int STATE_MOTHER_DESTROYED = 14;
  static constexpr int STATE_EXIT_SHOWN = 15;
  static constexpr int STATE_EXIT_OPENED = 16;
  static constexpr int STATE_OVER = 17;
  // The mother's life after the fight: a large ordinary sucker.
  static constexpr float kLastLightRadius = 35;
  static constexpr float kLastReactivateTime = 3.5f;
  // Followers released each time the mother opens.
  static constexpr int kFollowersPerOpening = 3;
  // Released followers appear this far around the boss, in x and y.
  static constexpr float kSpawnSpread = 0.8f;

  // What one arm phase sets on the focus, the timer and every arm.
  struct Phase {
    int armState;             // the arms' animation "state"
    float zoomFactor;         // of the mother's focus point
    float waitForAllArms;     // longest gap between two correct knocks, seconds
    float dodgeStartDistance;
    float dodgeSpeed;
    float disableDistance;    // of each arm's head
    float recoverySpeed;      // of each arm's head
    float pauseAfterArm;      // seconds between one arm lighting up and the next
  };
  static const Phase kFirstPhase, kSecondPhase, kThirdPhase;

  int state = STATE_WAITING;
  int maxFollower = 9;
  int spawnFollower = 0;
  std::vector<glow::Ref<SuckerBossArm>> suckerBossArmArray;  // at least three; reshuffled per phase
  glow::Ref<CameraFocusPoint> motherFocusPoint;
  glow::Ref<SuckerBase> motherSucker;
  glow::Ref<Trigger> exitTrigger;
  glow::Ref<CameraFocusPoint> exitFocusPoint;
  glow::Ref<glow::Animator> animator;  // bool parameters "active" (mother open) and "hurt"
  glow::TemplateRef followerTemplate;

 private:
  bool playerHasNoEnergy = false;
  bool isDeactivating = false;  // arms are being switched off or reset: their knocks do not count
  int armTriggerd = 0;
  double lastTimeArmTriggerd = 0;
  float waitForAllArmsTriggerd = 0;

 public:
  glow::Ref<glow::SceneObject> arm;  // turned to a new random angle after each set-up and reset
  glow::Ref<glow::AudioSource> musicAudioSource;
  glow::AudioClipRef preFightAudioClip;
  glow::AudioClipRef fightAudioClip;
  // One-shots: the animations call PlayEffect with theirs (opening, hurt); the death has its own.
  glow::Ref<glow::AudioSource> effectAudioSource;
  glow::AudioClipRef defeatedAudioClip;

 private:
  glow::Quat targetRot;

 public:
  static void Describe(glow::ClassBuilder<SuckerBoss>& c);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void PlayerEventCharging(const Boolean* ignored);
  void PlayerEventNoEnergy(const Boolean* ignored);
  void MakeActive();
  void MakeInactive();
  void Released() {}  // the start switch lets go of the creature; the fight has no use for it
  glow::Routine Focused();
  void ArmTriggered(SuckerBossArm* knocked);

  glow::Routine DisableArms();
  glow::Routine ActivateArms();
  glow::Routine ResetArms();
  void RandomizeArms();
  glow::Routine SetFirstArmState();
  glow::Routine SetSecondArmState();
  glow::Routine SetThirdArmState();
  glow::Routine SetLastArmState();

  void DestroyMother();
  void HurtMother();
  glow::Routine ActivateMother();
  void SpanFollower(int count);
  void HurtAnimationDone();
  void PlayMusicAudioClip(const glow::AudioClipRef& clip);
  void PlayEffect(glow::AudioClipRef clip);

  void GenerateRandomRotation();
  void Rotate();

  // Read by the fight's displays and by tests.
  bool IsInArmPhase() const;
  int ArmsTriggered() const { return armTriggerd; }
  // Seconds left to knock the next arm before the phase lights all arms again; the whole
  // allowance while no arm of this phase is down yet.
  float ArmTimeLeft() const;
  float ArmTimeLimit() const { return waitForAllArmsTriggerd; }
  bool PlayerHasNoEnergy() const { return playerHasNoEnergy; }
  bool IsDeactivating() const { return isDeactivating; }

 private:
  glow::Routine SetArmState(const Phase& phase);
  glow::Routine StartPhase(int phaseState);
  void SwitchArms(bool on);
  void SetMotherBool(const char* name, bool value);
};
