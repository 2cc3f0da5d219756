/*
 * Loads the named sound, then stops the source, gives it the new clip and plays it.
 */
#include "game/camera/play_audios.h"

#include <spdlog/spdlog.h>

#include "engine/audio/sound_library.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void PlayAudios::Describe(glow::ClassBuilder<PlayAudios>& c) {
  c.Field("audioSource", &PlayAudios::audioSource);
  c.Op("PlayAudio", &PlayAudios::PlayAudio);
}
GLOW_COMPONENT(PlayAudios)

void PlayAudios::PlayAudio(const std::string& clip) {
  if (!audioSource) return;
  std::string error;
  glow::AudioClipRef sound = glow::LoadSound(clip, error);
  // A failed load is logged with the object's path and returns before Stop, so whatever is playing
  // goes on.
  if (!sound) {
    spdlog::error("{}: PlayAudio: {}", object()->path(), error);
    return;
  }
  audioSource->Stop();
  audioSource->clip = sound;
  audioSource->Play();
}
