#pragma once
// Where a volume's own points sit in its body's frame and in the world. The body frame is the
// Box2D body's: the body object's world position and angle, without scale (Box2D bodies have
// none), so scale is baked into the shapes.
#include "engine/physics/outline.h"
#include "engine/scene/transform.h"

namespace glow::physics {

Affine2 LocalToWorld(const Transform& t);

// Walks the local transforms from `t` up to `body` (exclusive), so the answer depends only on
// what lies between them and stays bit-identical while the body itself moves.
Affine2 LocalToBody(const Transform& t, const Transform& body);

}  // namespace glow::physics
