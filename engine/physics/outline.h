#pragma once
// A volume's shape as plain geometry: a circle, a closed polygon or an open polyline, in some
// frame (the object's own, its body's, or the world). Physics turns it into Box2D shapes, the
// debug overlay draws it and bounds are measured on it.
#include <vector>

#include "engine/base/math.h"

namespace glow::physics {

enum class OutlineKind { Circle, Polygon, Polyline };

struct Outline {
  OutlineKind kind = OutlineKind::Circle;
  Vec2 center;                // circle
  float radius = 0;           // circle
  std::vector<Vec2> points;   // polygon (closed) or polyline (open)

  bool empty() const { return kind != OutlineKind::Circle && points.empty(); }
};

// Where a frame's points land in another: p -> origin + axisX * p.x + axisY * p.y.
struct Affine2 {
  Vec2 origin{0, 0}, axisX{1, 0}, axisY{0, 1};

  Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
  // Circles stay circles: they grow with the larger of the two axes.
  float RadiusScale() const { return std::max(axisX.Length(), axisY.Length()); }
  bool operator==(const Affine2&) const = default;
};

bool AllFinite(const std::vector<Vec2>& points);
bool Finite(const Outline& o);

Outline Transformed(const Outline& o, const Affine2& m);

// The smallest box around the outline; a circle of radius zero is a point.
void OutlineBounds(const Outline& o, Vec2& min, Vec2& max);

}  // namespace glow::physics
