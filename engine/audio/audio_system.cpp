/*
 * Holds plain pointers to the enabled sources, which add and remove themselves, and passes the
 * listener's position to each one's Sync. Without a listener, spatial sounds play at full gain,
 * unpanned.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace glow {

AudioSystem* AudioSystem::Get() {
  Engine* e = Engine::current();
  return e ? e->system<AudioSystem>() : nullptr;
}

void AudioSystem::Add(AudioSource* s) { running_.push_back(s); }

void AudioSystem::Remove(AudioSource* s) { std::erase(running_, s); }

void AudioSystem::ClearListener(AudioListener* l) {
  // An older listener being disabled must not clear a newer one.
  if (listener_ == l) listener_ = nullptr;
}

void AudioSystem::FrameEnd(Scene&) {
  AudioListener* l = listener_.get();
  const Vec3 at = l ? l->transform().position() : Vec3{};
  // Nothing a source does in Sync adds or removes sources.
  for (AudioSource* s : running_) s->Sync(at, l != nullptr);
}

}  // namespace glow
