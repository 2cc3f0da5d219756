/*
 * Checks, transforms and measures outlines. Finite and Transformed handle centre, radius and
 * points whatever the kind, so a non-finite centre fails even a polygon; OutlineBounds reads only
 * what the kind uses.
 */
#include "engine/physics/outline.h"

#include <algorithm>
#include <cmath>

namespace glow::physics {

bool AllFinite(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

bool Finite(const Outline& o) {
  return std::isfinite(o.center.x) && std::isfinite(o.center.y) && std::isfinite(o.radius) && AllFinite(o.points);
}

Outline Transformed(const Outline& o, const Affine2& m) {
  Outline out;
  out.kind = o.kind;
  out.center = m.Apply(o.center);
  out.radius = o.radius * m.RadiusScale();
  out.points.reserve(o.points.size());
  for (Vec2 p : o.points) out.points.push_back(m.Apply(p));
  return out;
}

void OutlineBounds(const Outline& o, Vec2& min, Vec2& max) {
  if (o.kind == OutlineKind::Circle) {
    min = o.center - Vec2{o.radius, o.radius};
    max = o.center + Vec2{o.radius, o.radius};
    return;
  }
  if (o.points.empty()) {
    // No points give a zero-size box at the origin.
    min = max = {};
    return;
  }
  // Starting from a real point keeps the origin out: (2,3) and (5,1) give (2,1) to (5,3).
  min = max = o.points.front();
  for (Vec2 p : o.points) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

}  // namespace glow::physics
