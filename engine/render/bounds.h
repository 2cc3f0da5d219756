#pragma once
// Axis-aligned boxes: what a renderer covers, tested against a camera's view volume.
#include <algorithm>
#include <cmath>

#include "engine/render/affine.h"
#include "engine/base/math.h"

namespace glow {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  // half the size on each axis

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }

  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  bool Contains(Vec3 p) const {
    Vec3 d = p - center;
    return std::abs(d.x) <= extents.x && std::abs(d.y) <= extents.y && std::abs(d.z) <= extents.z;
  }
};

// The box around a box placed by `a` (its eight corners, without building them).
inline Bounds Transformed(const Bounds& b, const Affine& a) {
  auto absv = [](Vec3 v) { return Vec3{std::abs(v.x), std::abs(v.y), std::abs(v.z)}; };
  Vec3 e = absv(a.x) * b.extents.x + absv(a.y) * b.extents.y + absv(a.z) * b.extents.z;
  return {a.Point(b.center), e};
}

}  // namespace glow
