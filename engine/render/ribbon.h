#pragma once
// Ribbons: strips of quads along a line of points, with a width and colour per point.
// Lines, trails and light streaks are made of them; game code may build its own meshes too.
#include <vector>

#include "engine/render/mesh.h"

namespace glow {

struct RibbonPoint {
  Vec3 position;
  float width = 0.1f;
  Color color;
};

// Replaces the mesh's contents with the ribbon. Corners are mitred so the strip keeps its
// width through them (sharp ones are clamped rather than spiking). Fewer than two points
// give an empty mesh.
void BuildRibbon(const std::vector<RibbonPoint>& points, bool loop, Mesh& mesh);

}  // namespace glow
