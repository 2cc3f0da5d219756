#pragma once
// A switch in the level. The creature pushes it by resting in its volume (an auto-trigger
// fires when the creature's body enters instead); each change of state is told to the wired
// receivers by name, so doors, hazards and bosses need not know about triggers.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"
#include "game/core/lerp_float.h"

// On every switch object of a level.
class Trigger : public glow::Behaviour {
 public:
  // --- Editor fields (set in scene files) ---
  glow::Color inactiveColor{1, 1, 1, 1};  // the sprite without the creature's light on it
  glow::Color activeColor{0, 1, 0, 1};  // the sprite with the light on it, while pushable
  glow::Color toggeldColor{1, 1, 1, 1};  // the sprite once a one-push trigger is used
  glow::Ref<glow::AudioSource> inactiveAudioSource;  // played on turning inactive
  glow::Ref<glow::AudioSource> activeAudioSource;  // played on turning active
  glow::Ref<glow::SceneObject> receiver;  // told "MakeActive", "MakeInactive" and "Released"
  std::vector<glow::Ref<glow::SceneObject>> subreceiver;  // told "MakeActive" and "MakeInactive"
  bool isActive = false;  // editor: the state at level start; then the state now
  bool isToggle = false;  // every push flips; otherwise one push until reset
  bool isAutoTrigger = false;  // fires when the creature's body enters; cannot be rested on
  bool reset = false;     // restore the start state on the next frame
  bool randomizeAudioPitch = false;  // each sound within a quarter of its start pitch
  glow::Ref<glow::SpriteRenderer> triggerSprite;

 private:
  // --- Run-time state ---
  bool toggled = false;       // pushed (or marked used) since the last reset
  bool initialState = false;  // restored by a reset
  bool isTriggerable = true;  // the creature has energy
  bool isDisabled = false;
  bool isReleaseable = true;  // false while a carrier zone holds the creature here
  glow::Color currentColor, targetColor;  // the sprite's blend from and to
  LerpFloat colorTimeLerp;  // the sprite's blend, 0.25 s
  float inactiveAudioStartPitch = 0;  // the sounds' pitch at Start
  float activeAudioStartPitch = 0;

 public:
  static void Describe(glow::ClassBuilder<Trigger>& c);

  // Engine calls.
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerStay(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

  // Event handlers, also by name.
  void PlayerEventCharging(const Boolean* charging);
  void PlayerEventNoEnergy(const Boolean* ignored);

  // By-name operations.
  void Reset();
  void Toggeld();
  void Disable();
  void ToggleActive();
  void Released();
  void MakeActive();
  void MakeInactive();

  // Helpers, and views for the creature.
  void HandleReset();
  bool IsInactive() const { return !isActive; }
  bool IsTriggerable() const;
  bool IsReleaseable() const { return isReleaseable; }
  bool HasReceiver() const { return static_cast<bool>(receiver); }
  void GoToTriggerableColor(bool lightPresent);
  void HandleColor();

 private:
  void Notify(const char* message);
  void PlayStateSound(glow::AudioSource* source, float startPitch);
};
