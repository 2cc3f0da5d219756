/*
 * Appends four corners, four colours and the triangles that use them to a growing mesh, with index
 * carrying the vertex count from call to call.
 */
#include "game/level/ribbon_quad.h"

void AppendRibbonQuad(std::vector<glow::Vec3>& vertices, std::vector<int>& triangles, std::vector<glow::Color>& colors,
                      int& index, const glow::Transform& space, glow::Vec3 at, glow::Quat rotation, float width,
                      glow::Color color) {
  const glow::Vec3 corners[4] = {{-0.002f, width, 0}, {-0.002f, -width, 0}, {0.002f, -width, 0}, {0.002f, width, 0}};
  for (const glow::Vec3& corner : corners) vertices.push_back(space.InverseTransformPoint(at + rotation.Rotate(corner)));
  const int i = index;
  // With i = 4 the quad itself is 4, 5, 7 and 5, 6, 7; the joint to the previous one is 2, 3, 4
  // and 2, 4, 5.
  triangles.insert(triangles.end(), {i, i + 1, i + 3, i + 1, i + 2, i + 3});
  // Joined to the previous quad so the ribbon has no gaps.
  if (i > 0) triangles.insert(triangles.end(), {i - 2, i - 1, i, i - 2, i, i + 1});
  index += 4;
  colors.insert(colors.end(), 4, color);
}
