/*
 * Turns the points into a closed outline after checking them. The same check guards the described
 * field and every LocalOutline call, so points set directly from code are caught as well.
 */
#include "engine/physics/polygon_volume.h"

#include <fmt/format.h>

#include "engine/physics/convex.h"

namespace glow {
namespace {

std::string CheckPolygon(const std::vector<Vec2>& points) {
  // Count and finiteness are tested first, so Cleaned gets at least three finite points.
  if (points.size() < 3) return fmt::format("a polygon needs at least 3 points, got {}", points.size());
  if (!physics::AllFinite(points)) return "the points must be finite numbers";
  if (physics::Cleaned(points).empty()) return "the points enclose no area (they lie on one line)";
  return "";
}

}  // namespace

void PolygonVolume::Describe(ClassBuilder<PolygonVolume>& c) {
  Volume::Describe(c);
  c.Field("points", &PolygonVolume::points, CheckPolygon);
}
GLOW_COMPONENT(PolygonVolume)

physics::Outline PolygonVolume::LocalOutline(std::string* problem) const {
  physics::Outline o;
  o.kind = physics::OutlineKind::Polygon;
  if (std::string p = CheckPolygon(points); !p.empty()) {
    if (problem) *problem = p + "; the polygon takes no part in physics";
    // Without points the outline counts as empty.
    return o;
  }
  for (Vec2 p : points) o.points.push_back(p + offset);
  return o;
}

}  // namespace glow
