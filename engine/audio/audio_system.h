#pragma once
// Keeps the sound card in line with every running AudioSource at the end of each frame.
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/ref.h"

namespace glow {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  // The current engine's, or null when it has none (a bare test engine).
  static AudioSystem* Get();

  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  // The last listener to become active is the one heard from.
  void SetListener(AudioListener* l) { listener_ = l; }
  void ClearListener(AudioListener* l);

  void FrameEnd(Scene& scene) override;

 private:
  std::vector<AudioSource*> running_;
  Ref<AudioListener> listener_;
};

}  // namespace glow
