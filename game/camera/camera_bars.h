#pragma once
// Keeps the game view at 16:9 on every screen: a narrower screen gets bars above and below
// the game camera's band, a wider one bars left and right, and a thin coloured seam runs
// along the inner edge of each bar. The behaviour sits on an object with a camera of its own
// (covering the whole screen, drawing only the seams' layer) and a mesh renderer.
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class CameraBars : public glow::Behaviour {
 public:
  // The shape of the game view.
  static constexpr float kAspect = 16.0f / 9.0f;
  // How far a screen may be from that shape before it gets bars.
  static constexpr float kTolerance = 0.01f;

  enum class Seams { None, Horizontal, Vertical };
  struct Layout {
    glow::Rect viewport{0, 0, 1, 1};  // of the game camera, in screen fractions
    Seams seams = Seams::None;
  };
  // Where the game camera draws on a screen of this size in pixels.
  static Layout LayoutFor(glow::Vec2 screen);

  glow::Ref<glow::Camera> mainCam;                // the game camera whose viewport shrinks
  glow::Ref<glow::MeshRenderer> meshRenderer;     // own; draws the seams (found at start)
  glow::Ref<glow::Camera> cam;                    // own; the seams are placed in its view
  std::vector<glow::Vec3> vertices;               // the seam mesh, rebuilt on every check
  std::vector<int> triangles;
  std::vector<glow::Color> color;
  glow::Color borderColor{0.35f, 0.3f, 0.7f, 1};  // of the seams

  static void Describe(glow::ClassBuilder<CameraBars>& c);

  void Start() override;
  void CalcAspectRatio();
  void ClearMesh();
  void HorizontalBars(const glow::Rect& viewport);
  void VerticalBars(const glow::Rect& viewport);
  void AddMesh(const glow::Rect& viewport, bool horizontal);

 private:
  void AddSeamPoint(float x, float y);
};
