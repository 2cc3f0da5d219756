/*
 * Finds the key in force by binary search and blends it towards the next one, or holds it when
 * stepping or outside the keys.
 */
#include "engine/anim/curve.h"

#include <algorithm>

namespace glow {

size_t Curve::KeyAt(float time) const {
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

void Curve::Evaluate(float time, float* out) const {
  const size_t i = KeyAt(time);
  const Keyframe& a = keys[i];
  if (interp == Interp::Step || i + 1 >= keys.size() || time <= a.time) {
    for (int c = 0; c < channels; ++c) out[c] = a.value[c];
    return;
  }
  const Keyframe& b = keys[i + 1];
  // Never divides by zero: KeyAt picks the last key at or before time, so b lies strictly later.
  float t = (time - a.time) / (b.time - a.time);
  if (interp == Interp::Smooth) t = t * t * (3 - 2 * t);
  for (int c = 0; c < channels; ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * t;
}

}  // namespace glow
