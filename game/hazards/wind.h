#pragma once
// A wind blows the followers that enter its volume towards its target point, away from the
// creature. It blows all the time, blows and pauses in a rhythm, or is switched by triggers
// and wind activators; its sound fades in and out with the wanted state.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/volume.h"
#include "engine/render/particle_system.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"

class Wind : public glow::Behaviour {
 public:
  static inline const std::string EVENT_DISABLED = "WindEventDisabled";
  // Volume change of the wind's sounds per frame.
  static constexpr float kVolumeStep = 0.025f;

  bool isActive = false;
  bool isInterval = false;
  float activeIntervalTime = 1;
  float inactiveIntervalTime = 1;
  float triggerDelay = 0.25f;

 private:
  bool currentInInterval = false;
  bool currentActive = false;
  bool levelStarted = true;
  float startAudioVolume = 1;
  glow::Ref<glow::ParticleSystem> particleRender;
  // Rises with every switch, so that a blow started before a stop never opens the volume.
  int switchCount = 0;

 public:
  glow::Ref<glow::ParticleSystem> particle;
  glow::Ref<glow::Volume> trigger;
  glow::Ref<glow::SceneObject> target;
  glow::Ref<glow::Animator> animator;
  glow::Ref<glow::AudioSource> audioSource;
  std::vector<glow::Ref<glow::AudioSource>> sepAudioSources;

  static void Describe(glow::ClassBuilder<Wind>& c);

  void Start() override;
  void Update() override;
  void HandleAudio();
  void ToggleActive();
  glow::Routine MakeActive();
  void MakeInactive();
  void Released() {}
  void HandleInterval();
  glow::Routine StartInterval();
  void PlayerEventLevelFinish(const Boolean* ignored);

  glow::SceneObject* GetTarget() const { return target.get(); }
  int GetSortingLayerOrder() const;
  std::string GetSortingLayerName() const;

 protected:
  // Routines end with the object; a phase cut short must not hold the rhythm up for good.
  void OnDisable() override { currentInInterval = false; }
};
