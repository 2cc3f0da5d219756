/*
 * Turns a line of points into a strip with two vertices per point, one on either side, and two
 * triangles per segment. A loop adds a closing segment that reuses the first point's vertices.
 */
#include "engine/render/ribbon.h"

#include <algorithm>

namespace glow {
namespace {

Vec2 Normal(Vec2 d) { return Vec2{-d.y, d.x}.Normalized(); }

}  // namespace

void BuildRibbon(const std::vector<RibbonPoint>& points, bool loop, Mesh& mesh) {
  const size_t n = points.size();
  if (n < 2) {
    mesh.Clear();
    return;
  }
  std::vector<Vec3> vertices;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;
  vertices.reserve(n * 2);
  auto at = [&](size_t i) { return points[i].position.xy(); };
  for (size_t i = 0; i < n; ++i) {
    // The normal of the segments meeting here, and how much wider the join must be.
    bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
    Vec2 prev = hasPrev ? at(i) - at((i + n - 1) % n) : Vec2{};
    Vec2 next = hasNext ? at((i + 1) % n) - at(i) : Vec2{};
    Vec2 segment = Normal(next.LengthSquared() > 0 ? next : prev);
    Vec2 join = Normal(prev.Normalized() + next.Normalized());
    // The two directions cancel where the line turns straight back, leaving no join normal.
    if (join.LengthSquared() == 0) join = segment;
    // The dot product is the cosine of half the turn: a right angle gives 0.707 and widens the
    // join 1.41 times. Turns beyond 120 degrees stop at 2.
    float miter = std::min(1 / std::max(Dot(join, segment), 0.25f), 2.0f);
    Vec3 side{join * (points[i].width * 0.5f * miter), 0};
    vertices.push_back(points[i].position + side);
    vertices.push_back(points[i].position - side);
    colors.insert(colors.end(), {points[i].color, points[i].color});
    float u = static_cast<float>(i) / (n - 1);
    uvs.insert(uvs.end(), {{u, 1}, {u, 0}});
  }
  const size_t segments = loop ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    // With three points in a loop, the last segment has a = 4 and b = 0.
    int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
    triangles.insert(triangles.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetColors(std::move(colors));
  mesh.SetUVs(std::move(uvs));
  mesh.SetTriangles(std::move(triangles));
}

}  // namespace glow
