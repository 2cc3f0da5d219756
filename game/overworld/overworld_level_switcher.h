#pragma once
// A colour zone of an overworld map: while the creature is in it, the map's sprites and
// background ease to the zone's colours; entering it also switches the music to the zone's.
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class OverworldLevelSwitcher : public glow::Behaviour {
 public:
  // Editor.
  glow::Color levelColor{1, 1, 1, 1}, backgroundColor{1, 1, 1, 1};
  glow::MaterialRef spriteMaterial, backgroundMaterial;
  glow::AudioClipRef musicClip;
  glow::Ref<glow::AudioSource> musicAudioSource;

  // Run time.
  bool setLevelColor = false;

  static void Describe(glow::ClassBuilder<OverworldLevelSwitcher>& c);

  void Update() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
};
