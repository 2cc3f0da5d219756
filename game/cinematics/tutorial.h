#pragma once
// An animated lesson of the training world over a scrolling background, with the goal's two
// turbines. The skip button plays a short skip animation, whose end moves on.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/cinematics/lesson.h"

class Tutorial : public Lesson {
 public:
  static inline const std::string EVENT_LOAD_SCENE = "TutorialEventLoadScene";

  glow::Ref<glow::AudioSource> playerAudioSource, followerAudioSource;
  glow::Ref<glow::ParticleSystem> turbineParticleA, turbineParticleB;
  glow::MaterialRef backgroundMaterial;
  float backgroundScrollSpeed = -0.25f;  // texture units per second
  // The level the training leads to: once it has a record, the skip button is offered. Empty:
  // never.
  std::string levelName;

  static void Describe(glow::ClassBuilder<Tutorial>& c);

  void Start() override;
  void FixedUpdate() override;
  void PlayPlayerSound(glow::AudioClipRef clip);
  void PlayFollowerSound(glow::AudioClipRef clip);
  void PlayTurbinenParticle();
  void StopTurbinenParticle();
  void GuiEventFadeToBlack();
  void GuiEventSkipButtonPressed();
  void TutorialDone();
};
