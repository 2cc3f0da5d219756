#pragma once
// Taking a renderer's triangles through a camera onto the screen: placement, projection,
// tint, the material's effect and texture offset and scale.
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/painter.h"

namespace glow {

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Image* texture = nullptr;
  Affine toWorld;                     // mesh coordinates -> world
  Color tint{1, 1, 1, 1};             // the renderer's colour times the material's
  const Material* material = nullptr;  // null: plain alpha blending
  float aspect = 1;                   // width / height of what the uv square covers
};

void DrawMesh(Painter& painter, const CameraView& view, const MeshDraw& draw);

// The material drawn over the whole of the camera's viewport: post passes.
void DrawViewportPass(Painter& painter, const CameraView& view, const Material& material);

// Where a point in front of the camera lands in SDL's pixels (top-left origin, y down).
class Projector {
 public:
  Projector(const CameraView& view, Vec2 screen);
  // False for a point behind the near plane of a perspective camera.
  bool ToScreen(Vec3 viewPoint, float& x, float& y) const;

 private:
  bool orthographic_;
  float nearClip_, cx_, cy_, sx_, sy_;
};

}  // namespace glow
