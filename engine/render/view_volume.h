#pragma once
// The six planes around what a camera sees, and the box test that culling and the game use.
#include <array>

#include "engine/render/bounds.h"

namespace glow {

// Points p with Dot(normal, p) + distance >= 0 lie on the inner side.
struct Plane {
  Vec3 normal{0, 0, 1};
  float distance = 0;
  float SignedDistance(Vec3 p) const { return Dot(normal, p) + distance; }
};

// In this order: left, right, bottom, top, near, far.
using ViewPlanes = std::array<Plane, 6>;

// True when the box is inside the volume or crosses its boundary (touching counts).
inline bool TestPlanesAABB(const ViewPlanes& planes, const Bounds& box) {
  for (const Plane& p : planes) {
    // The box corner farthest along the plane's inward normal decides.
    Vec3 n = p.normal;
    Vec3 corner{box.center.x + (n.x >= 0 ? box.extents.x : -box.extents.x),
                box.center.y + (n.y >= 0 ? box.extents.y : -box.extents.y),
                box.center.z + (n.z >= 0 ? box.extents.z : -box.extents.z)};
    if (p.SignedDistance(corner) < -1e-5f) return false;
  }
  return true;
}

}  // namespace glow
