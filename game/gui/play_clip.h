#pragma once
// The one way the game's behaviours play a one-shot sound: whatever the source was playing
// stops, and the new clip starts from its beginning.
#include <utility>

#include "engine/audio/audio_source.h"

inline void PlayClip(glow::AudioSource* source, glow::AudioClipRef clip) {
  if (!source) return;
  source->Stop();
  source->clip = std::move(clip);
  source->Play();
}
