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

class Trigger : public glow::Behaviour {
 private:
  bool toggled = false;       // pushed (or marked used) since the last reset
  bool initialState = false;  // restored by a reset
  bool isTriggerable = true;  // the creature has energy
  bool isDisabled = false;
  bool isReleaseable = true;  // false while a carrier zone holds the creature here
  glow::Color currentColor, targetColor;
  LerpFloat colorTimeLerp;
  float inactiveAudioStartPitch = 0;
  float activeAudioStartPitch = 0;

 public:
  glow::Color inactiveColor{1, 1, 1, 1};
  glow::Color activeColor{0, 1, 0, 1};
  glow::Color toggeldColor{1, 1, 1, 1};
  glow::Ref<glow::AudioSource> inactiveAudioSource;
  glow::Ref<glow::AudioSource> activeAudioSource;
  glow::Ref<glow::SceneObject> receiver;
  std::vector<glow::Ref<glow::SceneObject>> subreceiver;
  bool isActive = false;  // editor: the state at level start
  bool isToggle = false;  // every push flips; otherwise one push until reset
  bool isAutoTrigger = false;
  bool reset = false;     // restore the start state on the next frame
  bool randomizeAudioPitch = false;
  glow::Ref<glow::SpriteRenderer> triggerSprite;

  static void Describe(glow::ClassBuilder<Trigger>& c);

  void Start() override;
  void Update() override;

  void PlayerEventCharging(const Boolean* charging);
  void PlayerEventNoEnergy(const Boolean* ignored);

  void Reset();
  void Toggeld();
  void Disable();
  void HandleReset();
  void ToggleActive();
  void Released();
  void MakeActive();
  void MakeInactive();
  bool IsInactive() const { return !isActive; }
  bool IsTriggerable() const;
  bool IsReleaseable() const { return isReleaseable; }
  bool HasReceiver() const { return static_cast<bool>(receiver); }
  void GoToTriggerableColor(bool lightPresent);
  void HandleColor();

  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerStay(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

 private:
  void Notify(const char* message);
  void PlayStateSound(glow::AudioSource* source, float startPitch);
};
