#include <emscripten.h>

#include "engine/platform/frame_loop.h"

namespace glow {
namespace {

// Outlives RunFrameLoop's own frame, which the browser unwinds.
std::function<bool()> g_frame;
std::function<void()> g_done;

void RunOneFrame() {
  if (g_frame()) return;
  emscripten_cancel_main_loop();
  g_done();
  EM_ASM({
    if (Module.gameEnded) Module.gameEnded();
  });
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<double()>, std::function<void()> done) {
  g_frame = std::move(frame);
  g_done = std::move(done);
  // Frames come with the display's refresh (requestAnimationFrame), which paces them already.
  emscripten_set_main_loop(RunOneFrame, 0, 1);
}

}  // namespace glow
