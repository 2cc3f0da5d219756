/*
 * Sets up a world that runs the audio system and makes short tones in memory, so audio tests know
 * a clip's exact length without any sound file.
 */
#pragma once
// A world with the audio system, and clips of known length made on the spot.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/test_world.h"

namespace glow::test {

// Mono samples in a ramp from -8000 to 7000 that repeats every 16. The count is seconds times
// rate, cut to a whole number: 0.5 s at 8000 gives 4000.
inline AudioClipRef ToneClip(float seconds, int rate = 8000) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 16) * 1000 - 8000);
  return std::make_shared<AudioClip>("tone", rate, 1, std::move(s));
}

struct AudioWorld {
  AudioWorld() {
    world.engine.AddSystem(std::make_unique<AudioSystem>());
    // Volume and mute are global, not part of the world, so both are reset or an earlier test's
    // settings would leak in.
    SetListenerVolume(1);
    SetAudioMuted(false);
  }
  // Adds the source to the given object, or to a new "Speaker" when there is none.
  AudioSource* Source(AudioClipRef clip, SceneObject* on = nullptr) {
    auto* s = (on ? on : world.Make("Speaker"))->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  TestWorld world;
};

}  // namespace glow::test
