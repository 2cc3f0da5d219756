/*
 * Holds the geometry lists of a mesh, checks triangle corners against the vertices, and reads
 * meshes from scene JSON. Each change raises the version and marks the bounds stale, and bounds()
 * works them out again when next asked. Vertices have to be set before triangles, because
 * SetTriangles checks against the vertices present at that moment. Replacing the vertices later
 * does not repeat the check.
 */
#include "engine/render/mesh.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace glow {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  Changed();
}

std::string Mesh::CheckTriangles(const std::vector<int>& triangles, size_t vertexCount) {
  if (triangles.size() % 3 != 0) return fmt::format("{} corners do not make whole triangles", triangles.size());
  // With 3 vertices, {0, 1, 3} fails at corner 2, which names vertex 3. The sign is tested first
  // because a negative index would turn into a huge size_t.
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertexCount)
      return fmt::format("corner {} names vertex {}, but there are {} vertices", i, triangles[i], vertexCount);
  return {};
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (std::string why = CheckTriangles(triangles, vertices_.size()); !why.empty()) {
    spdlog::error("mesh '{}': triangles refused: {}", name, why);
    return false;
  }
  triangles_ = std::move(triangles);
  Changed();
  return true;
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetUVs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  Changed();
}

// The name stays, and the version goes on counting up rather than starting again.
void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  colors_.clear();
  uvs_.clear();
  Changed();
}

const Bounds& Mesh::bounds() const {
  if (boundsValid_) return bounds_;
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the mesh lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  boundsValid_ = true;
  return bounds_;
}

void FieldTraits<Mesh>::Read(Mesh& m, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error(std::string("expected {\"vertices\": [...], \"triangles\": [...]}, got ") + detail::JsonTypeName(j));
    return;
  }
  for (auto& [key, value] : j.items())
    if (key != "vertices" && key != "triangles" && key != "colors" && key != "uvs")
      ctx.Error("unknown key \"" + key + "\" in a mesh (vertices, triangles, colors, uvs)");
  // Everything is read into local lists first, so triangles that do not fit leave m untouched. A
  // key left out gives an empty list, which replaces what m had.
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  if (j.contains("vertices")) FieldTraits<std::vector<Vec3>>::Read(vertices, j["vertices"], ctx);
  if (j.contains("triangles")) FieldTraits<std::vector<int>>::Read(triangles, j["triangles"], ctx);
  if (j.contains("colors")) FieldTraits<std::vector<Color>>::Read(colors, j["colors"], ctx);
  if (j.contains("uvs")) FieldTraits<std::vector<Vec2>>::Read(uvs, j["uvs"], ctx);
  if (std::string why = Mesh::CheckTriangles(triangles, vertices.size()); !why.empty()) {
    ctx.Error("mesh triangles: " + why);
    return;
  }
  m.SetVertices(std::move(vertices));
  m.SetTriangles(std::move(triangles));
  m.SetColors(std::move(colors));
  m.SetUVs(std::move(uvs));
}

}  // namespace glow
