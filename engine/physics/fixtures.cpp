/*
 * Turns an outline into Box2D fixtures and gives a body its mass from the fixtures it holds. A
 * circle makes one fixture, a polygon one per convex piece and a polyline one per segment, so an
 * outline may yield several or none. ApplyMass reads the finished fixture list, so it belongs
 * after the fixtures are made.
 */
#include "engine/physics/fixtures.h"

#include <box2d/box2d.h>

#include "engine/physics/convex.h"

namespace glow::physics {

static_assert(kMinEdge == b2_linearSlop, "convex pieces follow Box2D's own tolerance");

void CreateFixtures(b2Body& body, const Outline& o, const b2FixtureDef& base, std::vector<b2Fixture*>& out) {
  if (!Finite(o)) return;
  b2FixtureDef def = base;
  def.density = 0;
  // CreateFixture clones the shape, so each local shape may go out of scope afterwards.
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    out.push_back(body.CreateFixture(&def));
  };
  switch (o.kind) {
    case OutlineKind::Circle: {
      b2CircleShape s;
      s.m_p.Set(o.center.x, o.center.y);
      s.m_radius = o.radius;
      add(s);
      break;
    }
    case OutlineKind::Polygon:
      for (const auto& piece : ConvexPieces(o.points)) {
        b2Vec2 corners[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) corners[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape s;
        s.Set(corners, static_cast<int32>(piece.size()));
        add(s);
      }
      break;
    case OutlineKind::Polyline:
      for (const auto& [a, b] : Segments(o.points)) {
        b2EdgeShape s;
        s.SetTwoSided({a.x, a.y}, {b.x, b.y});
        add(s);
      }
      break;
  }
}

void ApplyMass(b2Body& body, float mass) {
  if (body.GetType() != b2_dynamicBody) return;
  // Sums at density 1, in double: far from the origin the parallel-axis terms dwarf the rest.
  double area = 0, mx = 0, my = 0, mr2 = 0, ownInertia = 0;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    const double r2 = double(md.center.x) * md.center.x + double(md.center.y) * md.center.y;
    area += md.mass;
    mx += md.mass * double(md.center.x);
    my += md.mass * double(md.center.y);
    mr2 += md.mass * r2;
    // Box2D gives md.I about the body origin; taking off mass * r2 leaves the inertia about the
    // fixture's own centre.
    ownInertia += md.I - md.mass * r2;
  }
  b2MassData out;
  out.mass = mass;
  double cx = 0, cy = 0, inertia = mass * 0.125;
  if (area > 0) {
    cx = mx / area;
    cy = my / area;
    // Moves the inertia to the common centre and scales it to the wanted mass. Unit squares at x =
    // 0 and 2 with mass 4: (1/3 + 4 - 2) * 4/2 = 4.67.
    inertia = (ownInertia + mr2 - area * (cx * cx + cy * cy)) * (mass / area);
  }
  out.center.Set(static_cast<float>(cx), static_cast<float>(cy));
  out.I = static_cast<float>(inertia + mass * (cx * cx + cy * cy));
  // Box2D takes mass * |center|^2 off again in float and insists something is left.
  const float shifted = out.mass * b2Dot(out.center, out.center);
  // The negated test also catches NaN, as when both terms overflow to infinity.
  if (!(out.I - shifted > 0)) out.I = shifted * (1 + 1e-5f) + 1e-6f;
  if (!(out.I - shifted > 0)) out.I = 0;  // cannot turn, rather than a failed assertion
  body.SetMassData(&out);
}

}  // namespace glow::physics
