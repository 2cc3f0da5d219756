#pragma once
// Triangles built from lists of vertices, triangle corners, colours and texture
// coordinates, changed at run time by the game (ribbons, trails, seams) or given in a scene
// file:  "mesh": {"vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 2],
//                 "colors": ["#ffffff", ...], "uvs": [[0, 0], ...]}
// Vertices without a colour are white; without texture coordinates, (0, 0).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/scene/fields.h"

namespace glow {

class Mesh {
 public:
  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }

  void SetVertices(std::vector<Vec3> vertices);
  // Refused (with an error in the log, keeping the old ones) when the count is not a
  // multiple of three or a corner names a vertex the mesh does not have.
  bool SetTriangles(std::vector<int> triangles);
  void SetColors(std::vector<Color> colors);
  void SetUVs(std::vector<Vec2> uvs);
  void Clear();

  const Bounds& bounds() const;  // of the vertices
  uint64_t version() const { return version_; }
  bool empty() const { return triangles_.empty() || vertices_.empty(); }

  // The reason a list of corners does not fit these vertices, or empty when it does.
  static std::string CheckTriangles(const std::vector<int>& triangles, size_t vertexCount);

 private:
  void Changed() { ++version_; boundsValid_ = false; }
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<Color> colors_;
  std::vector<Vec2> uvs_;
  uint64_t version_ = 1;
  mutable Bounds bounds_;
  mutable bool boundsValid_ = false;
};

template <>
struct FieldTraits<Mesh> {
  static constexpr FieldKind kind = FieldKind::Other;
  static void Read(Mesh& m, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace glow
