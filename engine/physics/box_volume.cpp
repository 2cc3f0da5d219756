/*
 * Builds a box's outline as four corners around the offset, in the object's own space and
 * counter-clockwise.
 */
#include "engine/physics/box_volume.h"

#include <fmt/format.h>

#include <cmath>

namespace glow {
namespace {

std::string CheckSize(const Vec2& s) {
  bool ok = s.x >= 0 && s.y >= 0 && std::isfinite(s.x) && std::isfinite(s.y);
  return ok ? "" : fmt::format("size must not be negative, got [{}, {}]", s.x, s.y);
}

}  // namespace

void BoxVolume::Describe(ClassBuilder<BoxVolume>& c) {
  Volume::Describe(c);
  c.Field("size", &BoxVolume::size, CheckSize);
}
GLOW_COMPONENT(BoxVolume)

physics::Outline BoxVolume::LocalOutline(std::string* problem) const {
  Vec2 half = size * 0.5f;
  if (std::string p = CheckSize(size); !p.empty()) {
    if (problem) *problem = p + "; using 0";
    // Each axis is repaired alone: size {-2, 4} gives half {0, 2}, a flat outline.
    half = {std::isfinite(half.x) ? std::max(half.x, 0.0f) : 0, std::isfinite(half.y) ? std::max(half.y, 0.0f) : 0};
  }
  physics::Outline o;
  o.kind = physics::OutlineKind::Polygon;
  // With size {2, 4} and offset {1, 0} the corners are (0, -2), (2, -2), (2, 2) and (0, 2).
  o.points = {offset + Vec2{-half.x, -half.y}, offset + Vec2{half.x, -half.y}, offset + Vec2{half.x, half.y},
              offset + Vec2{-half.x, half.y}};
  return o;
}

}  // namespace glow
