#pragma once
// A keyframed curve of up to four channels (x y z w / r g b a), evaluated at clip times.
#include <cstddef>
#include <vector>

namespace glow {

enum class Interp {
  Linear,  // straight lines between keys
  Step,    // holds each key until the next one
  Smooth,  // eases out of every key and into the next (no overshoot)
};

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
};

struct Curve {
  Interp interp = Interp::Linear;
  int channels = 1;
  std::vector<Keyframe> keys;  // sorted by time, at least one

  // Before the first key the first holds; after the last key the last holds.
  void Evaluate(float time, float* out) const;
  // Index of the key in force at `time` (the last one at or before it; 0 before the first).
  size_t KeyAt(float time) const;
  float endTime() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace glow
