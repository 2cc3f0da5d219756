#pragma once
// A world portal on an overworld map: a building that lights up when the creature arrives,
// once the entrance before it has had its level finished, and leads to another overworld
// when its button is pressed.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class OverworldLevelChooser;

class OverworldWorldChooser : public glow::Behaviour {
 public:
  static inline const std::string EVENT_GO_TO_WORLD = "OverworldWorldChooserEventGoToWorld";

  // Editor.
  std::string sceneName;  // the overworld it leads to; empty, the portal ignores presses
  glow::Ref<OverworldLevelChooser> preOverworldLevelChooser;
  glow::Ref<glow::Animator> animator;  // bool "active", trigger "click"
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef clickAudioClip, activateAudioClip;

  // Run time.
  bool clicked = false;

  static void Describe(glow::ClassBuilder<OverworldWorldChooser>& c);

  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
  void OnClick();
  void PlayAudio(glow::AudioClipRef clip);

 private:
  bool IsOpen() const;
  void Light(const glow::Contact& contact, bool on);
};
