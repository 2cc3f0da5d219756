/*
 * Builds a rectangular grid mesh and hands it to the object's renderer, adding a renderer if there
 * is none. Start clamps the segment counts, calls BuildPlane and then, if asked, sizes a box
 * volume from the finished mesh's bounds. AnchorShift decides which point of the rectangle lies on
 * the object's origin.
 */
#include "game/camera/create_plane_script.h"

#include <algorithm>

#include "engine/physics/box_volume.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void CreatePlaneScript::Describe(glow::ClassBuilder<CreatePlaneScript>& c) {
  c.Field("widthSegments", &CreatePlaneScript::widthSegments);
  c.Field("lengthSegments", &CreatePlaneScript::lengthSegments);
  c.Field("width", &CreatePlaneScript::width);
  c.Field("length", &CreatePlaneScript::length);
  c.Field("orientation", &CreatePlaneScript::orientation);
  c.Field("anchor", &CreatePlaneScript::anchor);
  c.Field("addCollider", &CreatePlaneScript::addCollider);
}
GLOW_COMPONENT(CreatePlaneScript)

namespace {
// Gives the anchor's position relative to the centre, which BuildPlane subtracts. For TopLeft on a
// 4 by 2 plane it is (-2, 1), so x runs from 0 to 4 and y from -2 to 0.
glow::Vec2 AnchorShift(CreatePlaneScript::AnchorPoint a, float w, float l) {
  using A = CreatePlaneScript::AnchorPoint;
  switch (a) {
    case A::TopLeft: return {-w / 2, l / 2};
    case A::TopHalf: return {0, l / 2};
    case A::TopRight: return {w / 2, l / 2};
    case A::RightHalf: return {w / 2, 0};
    case A::BottomRight: return {w / 2, -l / 2};
    case A::BottomHalf: return {0, -l / 2};
    case A::BottomLeft: return {-w / 2, -l / 2};
    case A::LeftHalf: return {-w / 2, 0};
    case A::Center: return {0, 0};
  }
  return {0, 0};
}
}  // namespace

void CreatePlaneScript::BuildPlane(glow::Mesh& mesh, int ws, int ls, float w, float l, Orientation orientation,
                                   AnchorPoint anchor) {
  const glow::Vec2 shift = AnchorShift(anchor, w, l);
  std::vector<glow::Vec3> vertices;
  std::vector<glow::Vec2> uvs;
  // A side of n segments has n + 1 vertices, so 2 by 1 segments need 3 * 2 = 6.
  vertices.reserve(static_cast<size_t>((ws + 1) * (ls + 1)));
  for (int iy = 0; iy <= ls; ++iy)
    for (int ix = 0; ix <= ws; ++ix) {
      // Both segment counts are divisors here and below, so callers must pass at least 1; Start
      // clamps them first.
      const float u = w / ws * ix - w / 2 - shift.x, v = l / ls * iy - l / 2 - shift.y;
      // A horizontal plane puts v on z, so its "top" anchors mean the side with the larger z.
      vertices.push_back(orientation == Orientation::Vertical ? glow::Vec3{u, v, 0} : glow::Vec3{u, 0, v});
      uvs.push_back({static_cast<float>(ix) / ws, static_cast<float>(iy) / ls});
    }
  // Vertices per row, the step from one vertex to the one above it. With ws = 2 it is 3, and the
  // first cell gives triangles 0, 3, 1 and 3, 4, 1. Both wind the same way, so they face the same
  // side.
  const int a = ws + 1;
  std::vector<int> triangles;
  triangles.reserve(static_cast<size_t>(ws * ls * 6));
  for (int c = 0; c < ls; ++c)
    for (int j = 0; j < ws; ++j)
      triangles.insert(triangles.end(), {a * c + j, a * (c + 1) + j, a * c + j + 1,
                                         a * (c + 1) + j, a * (c + 1) + j + 1, a * c + j + 1});
  mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  mesh.SetUVs(std::move(uvs));
  mesh.SetTriangles(std::move(triangles));
}

void CreatePlaneScript::ClampSegments() {
  widthSegments = std::clamp(widthSegments, 1, kMaxSegments);
  lengthSegments = std::clamp(lengthSegments, 1, kMaxSegments);
}

void CreatePlaneScript::Start() {
  ClampSegments();
  auto* renderer = GetComponent<glow::MeshRenderer>();
  if (!renderer) renderer = object()->AddComponent<glow::MeshRenderer>();
  BuildPlane(renderer->mesh, widthSegments, lengthSegments, width, length, orientation, anchor);
  renderer->mesh.name = object()->name();
  if (addCollider) {
    // Solid over what it draws; a plane lying in depth is a thin line in the play plane.
    const glow::Bounds& b = renderer->mesh.bounds();
    // The bounds already include the anchor shift, so the offset keeps the box on the drawn
    // rectangle. This must follow BuildPlane, or there would be no bounds to read.
    auto* box = object()->AddComponent<glow::BoxVolume>();
    box->size = {std::max(b.size().x, 0.01f), std::max(b.size().y, 0.01f)};
    box->offset = b.center.xy();
  }
}

// Keeps the fields in range when they are changed later; the mesh built at start stays as it is.
void CreatePlaneScript::Update() { ClampSegments(); }
