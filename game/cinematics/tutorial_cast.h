#pragma once
// What the training world's lesson before a level and its outro share: a big and a little
// creature on stage, their voices and the effects, the scene's tint, and the way out by a
// fade (the clip's TutorialDone or the skip button).
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/material.h"
#include "engine/base/math.h"
#include "game/cinematics/lesson.h"

class TutorialCast : public Lesson {
 public:
  static inline const std::string EVENT_LOAD_SCENE = "IntroTutorialEventLoadScene";

  glow::Ref<glow::AudioSource> audioSource, bigPlayerAudioSource, littlePlayerAudioSource;
  glow::MaterialRef spriteMaterial;
  glow::Color levelColor{1, 1, 1, 1};

  template <class T>
  static void Describe(glow::ClassBuilder<T>& c) {
    Lesson::Describe(c);
    c.Field("audioSource", &TutorialCast::audioSource);
    c.Field("bigPlayerAudioSource", &TutorialCast::bigPlayerAudioSource);
    c.Field("littlePlayerAudioSource", &TutorialCast::littlePlayerAudioSource);
    c.Field("spriteMaterial", &TutorialCast::spriteMaterial);
    c.Field("levelColor", &TutorialCast::levelColor);
    c.Op("SetLittlePlayerAnimation", &TutorialCast::SetLittlePlayerAnimation);
    c.Op("PlayEffectSound", &TutorialCast::PlayEffectSound);
    c.Op("PlayBigPlayerSound", &TutorialCast::PlayBigPlayerSound);
    c.Op("PlayLittlePlayerSound", &TutorialCast::PlayLittlePlayerSound);
    c.Op("GuiEventSkipButtonPressed", &TutorialCast::GuiEventSkipButtonPressed);
    c.Op("TutorialDone", &TutorialCast::TutorialDone);
    c.Op("SwitchColor", &TutorialCast::SwitchColor);
  }

  void SetLittlePlayerAnimation(int index);
  void PlayEffectSound(glow::AudioClipRef clip);
  void PlayBigPlayerSound(glow::AudioClipRef clip);
  void PlayLittlePlayerSound(glow::AudioClipRef clip);
  void GuiEventSkipButtonPressed();
  void TutorialDone();
  void SwitchColor();

 protected:
  TutorialCast() = default;
  void ListenToTheGui();
};
