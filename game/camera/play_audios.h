#pragma once
// Plays sounds named by animation events ("PlayAudio" with the sound's name) on one source,
// each cutting off the one before.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class PlayAudios : public glow::Behaviour {
 public:
  glow::Ref<glow::AudioSource> audioSource;

  static void Describe(glow::ClassBuilder<PlayAudios>& c);

  void PlayAudio(const std::string& clip);
};
