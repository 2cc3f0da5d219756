#pragma once
// World 4's boss: a creature held by vines. Each vine ends in a vine switch that stays down
// only for a while; with all of them down at once the boss goes limp and its heart can be
// pushed, which hurts it and springs one random vine back (to be pushed twice). Three bouts,
// each with quicker vines and shorter times; the third push on the heart finishes it and the
// camera shows the exit opening.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/bosses/ranken_boss_trigger.h"
#include "game/camera/camera_focus_point.h"
#include "game/level/trigger.h"

class RankenBoss : public glow::Behaviour {
 public:
  int phase = -1;
  int triggerd = 0;  // vine switches down minus those that came up: 0 when all are down
  glow::Ref<CameraFocusPoint> focusPoint;
  glow::Ref<glow::Animator> animator;  // "active", "phase", "Spawn", "Hurt1", "Hurt2", "MoveSpeed", "RotationSpeed"
  glow::Ref<Trigger> herzTrigger;      // the heart
  std::vector<glow::Ref<RankenBossTrigger>> rankenTrigger;
  glow::Ref<Trigger> exitTrigger;
  glow::Ref<CameraFocusPoint> exitPoint;
  glow::Ref<glow::SceneObject> bein;   // a leg that always points at the boss's parent
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef activationAudioClip, deactivationAudioClip;
  glow::Ref<glow::AudioSource> musicSource;
  glow::AudioClipRef musicClipPre, musicClip;

  static void Describe(glow::ClassBuilder<RankenBoss>& c);

  void Start() override;
  void FixedUpdate() override;
  void ReverseMoveRotate();
  // Receiver messages of the start switch and the heart.
  void MakeActive();
  void MakeInactive() {}
  void Released() {}
  // Reports of the vine switches.
  void Triggerd();
  void UnTriggerd() { --triggerd; }
  void UpdateTriggered();
  glow::Routine Focused();
  void ResetRankenBossTriggerTime();
  void DisableRankenBossTrigger();
  void ResetRankenBossTrigger();
  void SetRankenBossTriggerTime(float seconds);
  void PlayMusic(glow::AudioClipRef clip);
  void PlayAudio(glow::AudioClipRef clip);

  float GetMoveSpeed() const { return moveSpeed; }
  float GetRotationSpeed() const { return rotationSpeed; }

 private:
  void SetSpeeds(float move, float rotate);
  void ShowSpeeds(float move, float rotate);
  void FocusBoss();
  void Wake();
  void GoLimp();
  glow::Routine WakeBout(float triggerTime, float move, float rotate, glow::AudioClipRef music);

  float moveSpeed = 0.0001f, rotationSpeed = 0.0001f;
};
