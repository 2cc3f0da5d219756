#pragma once
// The level's music, stopped when the level is won or its time runs out.
#include "engine/audio/audio_source.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"

class Music : public glow::Behaviour {
 public:
  glow::Ref<glow::AudioSource> audioSource;

  static void Describe(glow::ClassBuilder<Music>& c);

  void Start() override;
  void LevelEventTimeOut(const Boolean* ignored);
  void PlayerEventLevelFinish(const Boolean* ignored);
};
