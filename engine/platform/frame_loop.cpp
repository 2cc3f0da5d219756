#include "engine/platform/frame_loop.h"

#include <SDL2/SDL.h>

namespace glow {

void RunFrameLoop(std::function<bool()> frame, std::function<double()> secondsPerFrame, std::function<void()> done) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    Uint64 start = SDL_GetPerformanceCounter();
    if (!frame()) break;
    // Without vsync, keep to the target rate rather than spinning a core.
    double spent = (SDL_GetPerformanceCounter() - start) / freq;
    double budget = secondsPerFrame();
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
  }
  done();
}

}  // namespace glow
