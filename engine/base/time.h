#pragma once
// The clocks a behaviour reads. One instance, owned by the Engine and reached through
// glow::GetTime(). Everything is in seconds.
#include <cstdint>

namespace glow {

struct Time {
  float deltaTime = 0;          // this frame's step; reads as fixedDeltaTime inside physics ticks
  float unscaledDeltaTime = 0;  // this frame's step before timeScale
  float fixedDeltaTime = 0.02f; // the physics step (a project setting)
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped to this
  float timeScale = 1;
  double time = 0;              // scaled time since the start, at the beginning of this frame
  double unscaledTime = 0;
  double fixedTime = 0;         // time of the physics step being run or last run
  int64_t frameCount = 0;
  bool inPhysicsTick = false;
};

}  // namespace glow
