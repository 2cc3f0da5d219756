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

// On the base of every sucker of a level.
class SuckerBase : public glow::Behaviour {
 public:
  // Values of the int animation parameter "animate".
  static constexpr int BASE_IDLE = 0;
  static constexpr int BASE_DEACTIVATE = 1;
  // The base's particles run this many times faster than their own settings say.
  static constexpr float kParticleSpeed = 3;

  // --- Editor fields (set in scene files) ---
  glow::Ref<glow::Animator> suckerBaseAnimator;  // int parameter "animate" (BASE_*)
  glow::Ref<glow::ParticleSystem> suckerBaseParticle;  // optional
  glow::Ref<Sucker> sucker;  // its head; the head's light radius is also how far the base is heard
  glow::Ref<glow::SceneObject> receiver;  // optional; told "MakeActive" and "MakeInactive"
  glow::Ref<glow::AudioSource> effectAudioSource;
  glow::Ref<glow::AudioSource> idleAudioSource;
  glow::AudioClipRef idleAudioClip;  // the hum while active
  glow::AudioClipRef idleWaitAudioClip;  // the hum while it waits to recover
  glow::AudioClipRef ahAudioClip;  // on giving up
  glow::AudioClipRef upAudioClip;  // on recovering

 private:
  // --- Run-time state ---
  bool isActive = true;

 public:
  static void Describe(glow::ClassBuilder<SuckerBase>& c);

  // Engine calls.
  void Start() override;

  // By-name operations (also receiver messages of a trigger).
  void MakeActive();
  void MakeInactive();
  void Released() {}
  void Activate() { MakeActive(); }
  void Deactivate();
  void SetLightRadius(float radius);  // world units
  glow::Routine DeactivateAnimationDone();  // sent by the animation's end
  void StopEffectSound();
  void StopIdleSound();

  // Helpers and views.
  bool IsActive() const { return isActive; }
  void SetupAudioSources();
  void PlayAhSound();
  void PlayUpSound();
  void PlayIdleSound();
  void PlayIdleWaitSound();

 private:
  void SpeedUpParticles();
  void SetHearingDistance();
  void PlayEffect(const glow::AudioClipRef& clip);
  void PlayIdle(const glow::AudioClipRef& clip);
};
