#pragma once
// A boss's effect sounds each a little different: a random pitch within 15 % either way and a
// volume up to 15 % below the clip's own, never above it.
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "game/gui/play_clip.h"

inline void PlayVaried(glow::AudioSource* source, glow::AudioClipRef clip) {
  if (!source) return;
  glow::Random& random = glow::GetRandom();
  source->pitch = 1 + random.Range(-0.15f, 0.15f);
  source->volume = 1 - random.Range(0.0f, 0.15f);
  PlayClip(source, std::move(clip));
}
