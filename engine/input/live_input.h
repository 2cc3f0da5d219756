#pragma once
// The live input source: the window's mouse, finger, key and game pad events turned into
// the engine's input state, once a frame.
#include <SDL2/SDL_events.h>

#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace glow {

class LiveInput : public InputSource {
 public:
  explicit LiveInput(Platform& platform) : platform_(platform) {}
  void Poll(Input& input) override;

  // One event; the platform's coordinates map it to screen pixels.
  static void Apply(const SDL_Event& e, const Platform& platform, Input& input);

 private:
  Platform& platform_;
};

}  // namespace glow
