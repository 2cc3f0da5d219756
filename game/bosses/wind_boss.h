#pragma once
// World 5's boss: a creature whose turning part keeps its underside to the creature while the
// creature is below it. Its animations let followers go; each time every follower released so
// far is gathered in the counting volume at once, its switch is armed again and the player
// pushes it to hurt the boss. Three hurts, and the camera shows the exit opening.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/base/math.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "game/camera/camera_focus_point.h"
#include "game/level/trigger.h"

class WindBoss : public glow::Behaviour {
 public:
  glow::Ref<CameraFocusPoint> bossFocusPoint;
  glow::Ref<Trigger> bossTrigger;
  glow::Ref<CameraFocusPoint> bossTriggerFocusPoint;
  glow::Ref<glow::Animator> animator;  // int "state": 1, 2 releases, 3 hurt, 4 defeated
  glow::TemplateRef followerTemplate;
  glow::Ref<glow::SceneObject> followerBoss;  // the part that turns to the creature
  glow::Ref<CameraFocusPoint> exitFocusPoint;
  glow::Ref<Trigger> exitTrigger;
  glow::Ref<glow::AudioSource> audioSource;
  glow::Ref<glow::AudioSource> musicSource;
  glow::AudioClipRef musicClip, preMusicClip;

  static void Describe(glow::ClassBuilder<WindBoss>& c);

  void Start() override;
  void FixedUpdate() override;
  // Receiver messages of the start switch and the boss's own switch.
  void MakeActive();
  void MakeInactive() {}
  void Released() {}
  glow::Routine Focused();
  // Reports of the counting volume.
  void FollowerUp();
  void FollowerDown() { --followerCnt; }
  void SpanFollower(int count);
  void PlayAudio(glow::AudioClipRef clip);
  void PlayPreFightAudio();
  void PlayFightAudio();

  int GetStage() const { return stage; }
  int GetSpawnedCount() const { return spawnedCnt; }
  int GetFollowerCount() const { return followerCnt; }
  float GetRotationSpeed() const { return rotationSpeed; }

 private:
  void SetState(int state);
  glow::Routine ReleaseRound(float nextRotationSpeed);

  glow::Ref<glow::SceneObject> player;
  bool followPayer = false;
  int stage = 0;
  int followerCnt = 0;
  glow::Quat targetRot;
  float rotationSpeed = 0.3f;
  int spawnedCnt = 0;
};
