#pragma once
// Placement of one space inside another: where the unit axes and the origin land. Renderers
// are drawn by chaining these (object -> world -> camera), never by walking parents per vertex.
#include "engine/base/math.h"
#include "engine/scene/transform.h"

namespace glow {

struct Affine {
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};  // images of the unit axes
  Vec3 origin{};

  Vec3 Point(Vec3 p) const { return x * p.x + y * p.y + z * p.z + origin; }
  Vec3 Direction(Vec3 d) const { return x * d.x + y * d.y + z * d.z; }
  Affine operator*(const Affine& o) const { return {Direction(o.x), Direction(o.y), Direction(o.z), Point(o.origin)}; }

  static Affine TRS(Vec3 t, Quat r, Vec3 s) {
    return {r.Rotate({s.x, 0, 0}), r.Rotate({0, s.y, 0}), r.Rotate({0, 0, s.z}), t};
  }
  // The inverse of a rotation and translation (no scale): a camera's world-to-view step.
  static Affine InverseRigid(Vec3 position, Quat rotation) {
    Quat inv = rotation.Inverse();
    return {inv.Rotate({1, 0, 0}), inv.Rotate({0, 1, 0}), inv.Rotate({0, 0, 1}), -inv.Rotate(position)};
  }
};

// The exact local-to-world placement of a transform, parents included.
inline Affine WorldAffine(const Transform& t) {
  Affine local = Affine::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? WorldAffine(*t.parent()) * local : local;
}

}  // namespace glow
