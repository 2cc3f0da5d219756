#pragma once
// Box2D takes convex polygons of 3 to 8 corners that lie well apart, and edges of some length;
// anything else trips its assertions. These turn any outline a level designer draws (concave,
// mirrored, with doubled or nearly straight corners) into pieces it accepts.
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace glow::physics {

// Shorter edges are dropped (Box2D's linear slop: the size below which it sees no difference).
constexpr float kMinEdge = 0.005f;
// A corner standing off the line of its neighbours by less than this is straight.
constexpr float kStraight = 0.001f;

// Positive when the corners run counter-clockwise.
float SignedArea(const std::vector<Vec2>& polygon);
// The closed polygon without doubled and straight corners.
std::vector<Vec2> Cleaned(std::vector<Vec2> polygon);
// Convex pieces of at most 8 corners covering the polygon; slivers are left out.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon);
// The segments of an open polyline, skipping points that repeat the one before.
std::vector<std::pair<Vec2, Vec2>> Segments(const std::vector<Vec2>& polyline);

}  // namespace glow::physics
