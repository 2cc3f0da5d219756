#pragma once
// The windowed game's loop. On the desktop it calls `frame` until that answers false, keeping
// to `secondsPerFrame()` (0: no limit) when the display does not pace the frames itself. In a
// browser the page must hand control back after each frame, so there the browser's animation
// frames call `frame`, and RunFrameLoop never returns: the caller's stack is unwound before the
// first frame, so everything `frame` uses must live on the heap (it may own it). `done` runs
// once, after the last frame (on the desktop just before RunFrameLoop returns): what a run
// does at its end goes there, or a browser never does it.
#include <functional>

namespace glow {

void RunFrameLoop(std::function<bool()> frame, std::function<double()> secondsPerFrame, std::function<void()> done);

}  // namespace glow
