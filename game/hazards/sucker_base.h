#pragma once
// The root of a sucker, fixed in the level. It wilts when its head is knocked away and stands
// up again after a while; each switch is passed on to an optional receiver, so that a sucker
// can also work as a switch for doors and machines.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/particle_system.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Sucker;

class SuckerBase : public glow::Behaviour {
 public:
  // Values of the int animation parameter "animate".
  static constexpr int BASE_IDLE = 0;
  static constexpr int BASE_DEACTIVATE = 1;
  // The base's particles run this many times faster than their own settings say.
  static constexpr float kParticleSpeed = 3;

  glow::Ref<glow::Animator> suckerBaseAnimator;
  glow::Ref<glow::ParticleSystem> suckerBaseParticle;  // optional
  glow::Ref<Sucker> sucker;
  glow::Ref<glow::SceneObject> receiver;  // optional

 private:
  bool isActive = true;

 public:
  glow::Ref<glow::AudioSource> effectAudioSource;
  glow::Ref<glow::AudioSource> idleAudioSource;
  glow::AudioClipRef idleAudioClip;
  glow::AudioClipRef idleWaitAudioClip;
  glow::AudioClipRef ahAudioClip;
  glow::AudioClipRef upAudioClip;

  static void Describe(glow::ClassBuilder<SuckerBase>& c);

  void Start() override;
  bool IsActive() const { return isActive; }
  void SetLightRadius(float radius);
  void Activate() { MakeActive(); }
  void Deactivate();
  void MakeActive();
  void MakeInactive();
  void Released() {}
  glow::Routine DeactivateAnimationDone();
  void SetupAudioSources();
  void StopEffectSound();
  void PlayAhSound();
  void PlayUpSound();
  void PlayIdleSound();
  void PlayIdleWaitSound();
  void StopIdleSound();

 private:
  void SpeedUpParticles();
  void SetHearingDistance();
  void PlayEffect(const glow::AudioClipRef& clip);
  void PlayIdle(const glow::AudioClipRef& clip);
};
