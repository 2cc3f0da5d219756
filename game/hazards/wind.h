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

// On every wind of a level.
class Wind : public glow::Behaviour {
 public:
  static inline const std::string EVENT_DISABLED = "WindEventDisabled";
  // Volume change of the wind's sounds per frame.
  static constexpr float kVolumeStep = 0.025f;

  // --- Editor fields (set in scene files) ---
  bool isActive = false;  // the state at level start; then the state wanted
  bool isInterval = false;  // blows and pauses in turn
  float activeIntervalTime = 1;  // seconds of each blow in the rhythm
  float inactiveIntervalTime = 1;  // seconds of each pause in the rhythm
  float triggerDelay = 0.25f;  // seconds from switching on to the volume catching followers
  glow::Ref<glow::ParticleSystem> particle;  // followers it blows sort just above it
  glow::Ref<glow::Volume> trigger;  // the volume that catches followers
  glow::Ref<glow::SceneObject> target;  // where it blows the followers
  glow::Ref<glow::Animator> animator;  // bool parameter "active"
  glow::Ref<glow::AudioSource> audioSource;  // fades between silence and its volume at Start
  std::vector<glow::Ref<glow::AudioSource>> sepAudioSources;  // fade by the same steps

 private:
  // --- Run-time state ---
  bool currentInInterval = false;  // a blow or pause of the rhythm is running
  bool currentActive = false;  // the state last applied
  bool levelStarted = true;  // false after the finish: switching off is no longer announced
  float startAudioVolume = 1;
  glow::Ref<glow::ParticleSystem> particleRender;  // `particle`, taken at Start
  // Rises with every switch, so that a blow started before a stop never opens the volume.
  int switchCount = 0;

 public:
  static void Describe(glow::ClassBuilder<Wind>& c);

  // Engine calls.
  void Start() override;
  void Update() override;

  // Event handler and by-name operations (receiver messages of a trigger).
  void PlayerEventLevelFinish(const Boolean* ignored);
  glow::Routine MakeActive();
  void MakeInactive();
  void Released() {}

  // Helpers, and views for the followers.
  void HandleAudio();
  void ToggleActive();
  void HandleInterval();
  glow::Routine StartInterval();

  glow::SceneObject* GetTarget() const { return target.get(); }
  int GetSortingLayerOrder() const;
  std::string GetSortingLayerName() const;

 protected:
  // Routines end with the object; a phase cut short must not hold the rhythm up for good.
  void OnDisable() override { currentInInterval = false; }
};
