#include <emscripten.h>

#include "engine/platform/frame_loop.h"

namespace glow {
namespace {

// Outlives RunFrameLoop's own frame, which the browser unwinds.
std::function<bool()> g_frame;

void RunOneFrame() {
  if (!g_frame()) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<double()>) {
  g_frame = std::move(frame);
  // Frames come with the display's refresh (requestAnimationFrame), which paces them already.
  emscripten_set_main_loop(RunOneFrame, 0, 1);
}

}  // namespace glow
