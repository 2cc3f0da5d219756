#pragma once
// Spherical interpolation of vectors: the direction turns along the arc while the length
// moves in a straight line, so a wander offset swings round instead of shrinking through zero.
#include "engine/base/math.h"

// t is clamped to [0, 1]. A zero vector at either end falls back to a straight blend.
glow::Vec3 SlerpVector(glow::Vec3 from, glow::Vec3 to, float t);
