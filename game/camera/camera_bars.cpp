/*
 * Fits the game camera's viewport to the screen and draws seams along the edges that leave bars.
 * CalcAspectRatio runs at start and then once a second: it drops the old mesh, asks LayoutFor for
 * a viewport, gives that to the game camera and, if there are bars, has AddMesh build two quads.
 * The own camera turns their screen positions into mesh points.
 */
#include "game/camera/camera_bars.h"

#include "engine/render/screen.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void CameraBars::Describe(glow::ClassBuilder<CameraBars>& c) {
  c.Field("mainCam", &CameraBars::mainCam);
  c.Field("borderColor", &CameraBars::borderColor);
  c.Op("CalcAspectRatio", &CameraBars::CalcAspectRatio);
}
GLOW_COMPONENT(CameraBars)

CameraBars::Layout CameraBars::LayoutFor(glow::Vec2 screen) {
  Layout l;
  // An empty screen size keeps the default full viewport without seams, and avoids dividing by
  // zero.
  if (screen.x <= 0 || screen.y <= 0) return l;
  // The screen's shape relative to 16:9. A 1024 by 768 screen gives 0.75, so the band is 0.75 high
  // and starts at 0.125.
  const float r = screen.x / screen.y / kAspect;
  if (r < 1 - kTolerance) {
    l.viewport = {0, (1 - r) / 2, 1, r};
    l.seams = Seams::Horizontal;
  } else if (r > 1 + kTolerance) {
    // Here the height fills the screen and the width shrinks: 2400 by 1080 gives r = 1.25, w = 0.8
    // and a left edge at 0.1.
    const float w = 1 / r;
    l.viewport = {(1 - w) / 2, 0, w, 1};
    l.seams = Seams::Vertical;
  }
  return l;
}

void CameraBars::Start() {
  meshRenderer = GetComponent<glow::MeshRenderer>();
  cam = GetComponent<glow::Camera>();
  CalcAspectRatio();
  // A turned phone or a resized window is followed within a second.
  InvokeRepeating([this] { CalcAspectRatio(); }, 1, 1);
}

void CameraBars::CalcAspectRatio() {
  ClearMesh();
  if (meshRenderer) meshRenderer->SetEnabled(false);
  const Layout l = LayoutFor(glow::ScreenSize());
  // Set before the early return, so a screen that comes back to 16:9 gets its full viewport again.
  if (mainCam) mainCam->rect = l.viewport;
  if (l.seams == Seams::None) return;
  AddMesh(l.viewport, l.seams == Seams::Horizontal);
}

void CameraBars::ClearMesh() {
  vertices.clear();
  triangles.clear();
  color.clear();
  if (meshRenderer) meshRenderer->mesh.Clear();
}

// Each seam is a strip 0.004 of the screen across: 0.001 over the band, 0.003 over the bar.
void CameraBars::HorizontalBars(const glow::Rect& v) {
  // For a band from 0.125 to 0.875 the lower strip spans 0.122 to 0.126 and the upper one 0.874 to
  // 0.878.
  AddSeamPoint(v.x, v.y - 0.003f);
  AddSeamPoint(v.x + v.width, v.y - 0.003f);
  AddSeamPoint(v.x + v.width, v.y + 0.001f);
  AddSeamPoint(v.x, v.y + 0.001f);
  AddSeamPoint(v.x, v.y + v.height - 0.001f);
  AddSeamPoint(v.x + v.width, v.y + v.height - 0.001f);
  AddSeamPoint(v.x + v.width, v.y + v.height + 0.003f);
  AddSeamPoint(v.x, v.y + v.height + 0.003f);
}

void CameraBars::VerticalBars(const glow::Rect& v) {
  AddSeamPoint(v.x - 0.003f, v.y);
  AddSeamPoint(v.x - 0.003f, v.y + v.height);
  AddSeamPoint(v.x + 0.001f, v.y + v.height);
  AddSeamPoint(v.x + 0.001f, v.y);
  AddSeamPoint(v.x + v.width - 0.001f, v.y);
  AddSeamPoint(v.x + v.width - 0.001f, v.y + v.height);
  AddSeamPoint(v.x + v.width + 0.003f, v.y + v.height);
  AddSeamPoint(v.x + v.width + 0.003f, v.y);
}

void CameraBars::AddMesh(const glow::Rect& viewport, bool horizontal) {
  if (horizontal) HorizontalBars(viewport);
  else VerticalBars(viewport);
  // Corners 0 to 3 are the first strip and 4 to 7 the second, each cut into two triangles. This
  // relies on the corners being added in order around each strip.
  triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  color.assign(8, borderColor);
  if (!meshRenderer) return;
  meshRenderer->mesh.SetVertices(vertices);
  meshRenderer->mesh.SetTriangles(triangles);
  meshRenderer->mesh.SetColors(color);
  meshRenderer->SetEnabled(true);
}

// A viewport point of the own camera just beyond its near plane, in the own object's space.
void CameraBars::AddSeamPoint(float x, float y) {
  if (!cam) return;
  const glow::Vec3 world = cam->ViewportToWorldPoint({x, y, cam->nearClipPlane + 0.05f});
  vertices.push_back(transform().InverseTransformPoint(world));
}
