/*
 * Finds each map by sending the origin and two unit points through the transforms, then taking the
 * differences as axes.
 */
#include "engine/physics/placement.h"

namespace glow::physics {
namespace {

Affine2 FromPoints(Vec3 o, Vec3 x, Vec3 y) { return {o.xy(), (x - o).xy(), (y - o).xy()}; }

Vec3 ApplyLocal(const Transform& t, Vec3 p) {
  return t.localPosition() + t.localRotation().Rotate(Scale(t.localScale(), p));
}

}  // namespace

Affine2 LocalToWorld(const Transform& t) {
  return FromPoints(t.TransformPoint({0, 0, 0}), t.TransformPoint({1, 0, 0}), t.TransformPoint({0, 1, 0}));
}

Affine2 LocalToBody(const Transform& t, const Transform& body) {
  Vec3 o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0};
  for (const Transform* cur = &t; cur && cur != &body; cur = cur->parent()) {
    o = ApplyLocal(*cur, o);
    x = ApplyLocal(*cur, x);
    y = ApplyLocal(*cur, y);
  }
  // The walk stops before the body, so its scale is applied here: a point at x 2 under a body
  // scale of 3 lands at 6.
  const Vec3 s = body.lossyScale();
  const Vec3 bodyScale{s.x, s.y, 1};
  return FromPoints(Scale(bodyScale, o), Scale(bodyScale, x), Scale(bodyScale, y));
}

}  // namespace glow::physics
