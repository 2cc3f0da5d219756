/*
 * Collects a scene's physics outlines and draws them as screen-space lines. Each outline becomes a
 * list of world points at z 0, whose neighbours are projected in pairs and handed to Segment,
 * which adds a two-triangle quad to the painter. The painter's state is set once before the loop
 * and everything is flushed after it.
 */
#include "engine/render/debug_overlay.h"

#include <cmath>

#include "engine/physics/debug_shapes.h"
#include "engine/render/mesh_drawing.h"

namespace glow {
namespace {

constexpr float kLineWidth = 2;  // pixels, whatever the zoom
constexpr int kCircleSegments = 32;

// A line of screen pixels as a quad kLineWidth wide.
void Segment(Painter& painter, Vec2 a, Vec2 b, Color c) {
  Vec2 d = b - a;
  // Points that project to nearly the same pixel give no direction to build a normal from.
  if (d.LengthSquared() < 1e-6f) return;
  // Half the width to each side of the line: 1 pixel for a width of 2.
  Vec2 n = Vec2{-d.y, d.x}.Normalized() * (kLineWidth * 0.5f);
  int i = painter.Add({a.x + n.x, a.y + n.y, c});
  painter.Add({b.x + n.x, b.y + n.y, c});
  painter.Add({b.x - n.x, b.y - n.y, c});
  painter.Add({a.x - n.x, a.y - n.y, c});
  painter.Triangle(i, i + 1, i + 2);
  painter.Triangle(i, i + 2, i + 3);
}

}  // namespace

void DrawPhysicsOverlay(Painter& painter, const CameraView& view, const Scene& scene) {
  const Projector projector(view, painter.screen());
  auto toScreen = [&](Vec2 world, Vec2& out) { return projector.ToScreen(view.worldToView.Point({world, 0}), out.x, out.y); };
  painter.Use(nullptr, Blend::Alpha);
  for (const DebugShape& shape : CollectDebugShapes(scene)) {
    const physics::Outline& o = shape.outline;
    std::vector<Vec2> points = o.points;
    bool closed = o.kind != physics::OutlineKind::Polyline;
    if (o.kind == physics::OutlineKind::Circle) {
      points.clear();
      // The inclusive end repeats the first rim point, closing the ring: 33 rim points plus the
      // centre make 33 segments in an open line.
      for (int k = 0; k <= kCircleSegments; ++k) {
        float a = k * 2 * 3.14159265f / kCircleSegments;
        points.push_back(o.center + Vec2{std::cos(a), std::sin(a)} * o.radius);
      }
      points.push_back(o.center);  // back from the rim along a radius
      closed = false;
    }
    const size_t n = points.size();
    // Adding to i rather than subtracting from n keeps an empty list from wrapping the unsigned
    // size. Four points give four segments when closed, the last from 3 back to 0, and three when
    // open.
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
      Vec2 a, b;
      if (toScreen(points[i], a) && toScreen(points[(i + 1) % n], b)) Segment(painter, a, b, shape.color);
    }
  }
  painter.Flush();
}

}  // namespace glow
