/*
 * Builds an open polyline from the points and names what is wrong with them. The field description
 * and LocalOutline share one check, but only too few or non-finite points empty the outline. A too
 * short edge is reported and its points still passed on.
 */
#include "engine/physics/edge_volume.h"

#include <fmt/format.h>

#include "engine/physics/convex.h"

namespace glow {
namespace {

std::string CheckEdge(const std::vector<Vec2>& points) {
  if (points.size() < 2) return fmt::format("an edge needs at least 2 points, got {}", points.size());
  if (!physics::AllFinite(points)) return "the points must be finite numbers";
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if (Distance(points[i], points[i + 1]) < physics::kMinEdge)
      return fmt::format("points {} and {} are at the same place (a zero-length edge)", i, i + 1);
  return "";
}

}  // namespace

void EdgeVolume::Describe(ClassBuilder<EdgeVolume>& c) {
  Volume::Describe(c);
  c.Field("points", &EdgeVolume::points, CheckEdge);
}
GLOW_COMPONENT(EdgeVolume)

physics::Outline EdgeVolume::LocalOutline(std::string* problem) const {
  physics::Outline o;
  o.kind = physics::OutlineKind::Polyline;
  std::string p = CheckEdge(points);
  if (problem && !p.empty()) *problem = p;
  if (points.size() < 2 || !physics::AllFinite(points)) {
    if (problem) *problem += "; the edge takes no part in physics";
    return o;
  }
  if (problem && !p.empty()) *problem += "; that piece is left out";
  // Close points stay in, since Segments skips them later: x = 0, 0.003 and 1 become one edge from
  // 0 to 1.
  for (Vec2 q : points) o.points.push_back(q + offset);
  return o;
}

}  // namespace glow
