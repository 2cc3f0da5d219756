/*
 * Builds a circle's outline from its offset and radius, in the object's own space.
 */
#include "engine/physics/circle_volume.h"

#include <fmt/format.h>

#include <cmath>

namespace glow {
namespace {

std::string CheckRadius(const float& r) {
  return r >= 0 && std::isfinite(r) ? "" : fmt::format("radius must be 0 or more, got {}", r);
}

}  // namespace

void CircleVolume::Describe(ClassBuilder<CircleVolume>& c) {
  Volume::Describe(c);
  c.Field("radius", &CircleVolume::radius, CheckRadius);
}
GLOW_COMPONENT(CircleVolume)

physics::Outline CircleVolume::LocalOutline(std::string* problem) const {
  physics::Outline o;
  o.kind = physics::OutlineKind::Circle;
  o.center = offset;
  o.radius = radius;
  // Code can set the radius without the field check, so it is tested again here; -1 yields 0 in
  // the outline while the field keeps -1.
  if (std::string p = CheckRadius(radius); !p.empty()) {
    if (problem) *problem = p + "; using 0";
    o.radius = 0;
  }
  return o;
}

}  // namespace glow
