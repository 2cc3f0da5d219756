#pragma once
// A charging station. The creature let go inside it settles on it and fills its light; when
// full, the station throws a follow light at every lost follower still out there and goes
// dark for a while.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "game/core/boolean.h"
#include "game/core/lerp_float.h"

class Loader : public glow::Behaviour {
 public:
  // Every station charges a full light in this many seconds, whatever its scene says.
  static constexpr float kLoadingTime = 3;
  // Volume change of the two sounds per physics step as they fade in and out.
  static constexpr float kVolumeStep = 0.05f;

  bool isCharging = false;
  float startAudioVolume = 1;
  std::vector<glow::Ref<glow::Animator>> lichtAnimatos;  // bool parameters "isCharging", "isBuff"
  float eneryLoadingTime = 5;
  glow::Color activeColor{0.55f, 0.9f, 1, 1};
  glow::Color inactiveColor{1, 0, 0, 1};
  glow::TemplateRef followLightTemplate;
  glow::Ref<glow::AudioSource> audioSource;         // charging sound
  glow::Ref<glow::AudioSource> defaultAudioSource;  // idle hum while usable
  glow::Ref<glow::SpriteRenderer> glowSprite;       // may be empty
  std::vector<glow::Ref<glow::SceneObject>> follower;
  bool isLoadable = true;
  LerpFloat colorTimeLerp;
  glow::Color currentColor, targetColor;

  static void Describe(glow::ClassBuilder<Loader>& c);

  void Start() override;
  void FixedUpdate() override;

  bool IsLoadable() const { return isLoadable; }
  void SetIsCharging(bool charging);
  float GetEnergyLoadingTime() const { return eneryLoadingTime; }
  void Activate();
  void Deactivate();
  void ThrowFlollowLights();
  glow::Routine PlayerEventEnergyFull(const Boolean* ignored);
  void HandleAudio();
  void HandleColor();

 private:
  void SetOnLights(const char* parameter, bool value);
  void BlendGlowTo(glow::Color color);
};
