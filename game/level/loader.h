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

// On every charging station of a level.
class Loader : public glow::Behaviour {
 public:
  // Every station charges a full light in this many seconds, whatever its scene says.
  static constexpr float kLoadingTime = 3;
  // Volume change of the two sounds per physics step as they fade in and out.
  static constexpr float kVolumeStep = 0.05f;

  // --- Editor fields (set in scene files) ---
  std::vector<glow::Ref<glow::Animator>> lichtAnimatos;  // bool parameters "isCharging", "isBuff"
  float eneryLoadingTime = 5;  // seconds to charge a full light; Start replaces it with kLoadingTime
  glow::Color activeColor{0.55f, 0.9f, 1, 1};  // the glow while usable
  glow::Color inactiveColor{1, 0, 0, 1};  // the glow while used up
  glow::TemplateRef followLightTemplate;  // thrown to every follower on a full charge
  glow::Ref<glow::AudioSource> audioSource;         // charging sound
  glow::Ref<glow::AudioSource> defaultAudioSource;  // idle hum while usable
  glow::Ref<glow::SpriteRenderer> glowSprite;       // may be empty

  // --- Run-time state ---
  bool isCharging = false;  // the creature charges here now
  bool isLoadable = true;  // false while used up: twice the loading time after a full charge
  float startAudioVolume = 1;  // the charging sound's volume at Start; both sounds fade to it
  std::vector<glow::Ref<glow::SceneObject>> follower;  // every object tagged "Follower" at the last throw
  LerpFloat colorTimeLerp;  // the glow's blend, 0.25 s
  glow::Color currentColor, targetColor;  // the glow's blend from and to

  static void Describe(glow::ClassBuilder<Loader>& c);

  // Engine calls.
  void Start() override;
  void FixedUpdate() override;

  // By-name operations ("Activate", "Deactivate", "ThrowFlollowLights") and the event handler.
  void Activate();
  void Deactivate();
  void ThrowFlollowLights();
  glow::Routine PlayerEventEnergyFull(const Boolean* ignored);

  // For the creature, and helpers.
  bool IsLoadable() const { return isLoadable; }
  void SetIsCharging(bool charging);
  float GetEnergyLoadingTime() const { return eneryLoadingTime; }
  void HandleAudio();
  void HandleColor();

 private:
  void SetOnLights(const char* parameter, bool value);
  void BlendGlowTo(glow::Color color);
};
