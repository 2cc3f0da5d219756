/*
 * Keeps a list of the enabled cameras and converts points between world, view, viewport and screen
 * space. Each Camera conversion builds a fresh CameraView from the camera's transform, its fields
 * and the current screen size, so a change to any of them shows in the next call. CameraView does
 * the arithmetic in view space and goes to and from the world by its position and rotation.
 * Enabling and disabling maintain the shared list, which main() searches.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {

std::vector<Camera*>& liveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Screen points hardly ever sit exactly on the camera; this keeps the divide finite.
constexpr float kMinDepth = 1e-6f;

}  // namespace

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.Field("orthographic", &Camera::orthographic);
  c.Field("orthographicSize", &Camera::orthographicSize);
  c.Field("minWidth", &Camera::minWidth);
  c.Field("fieldOfView", &Camera::fieldOfView);
  c.Field("nearClipPlane", &Camera::nearClipPlane);
  c.Field("farClipPlane", &Camera::farClipPlane);
  c.Field("rect", &Camera::rect);
  c.Field("backgroundColor", &Camera::backgroundColor);
  c.Field("clearBackground", &Camera::clearBackground);
  c.Field("depth", &Camera::depth);
  c.Field("cullingMask", &Camera::cullingMask);
}
GLOW_COMPONENT(Camera)

void Camera::OnEnable() { liveCameras().push_back(this); }
// Erasing keeps the order of the remaining cameras, which main() relies on to settle equal depths.
void Camera::OnDisable() { std::erase(liveCameras(), this); }

const std::vector<Camera*>& Camera::all() { return liveCameras(); }

// A tagged camera wins at once, whatever its depth. Otherwise the strict comparison keeps the
// earliest enabled of equals: depths 2, 0, 0 give the second camera. With no current engine or
// scene the scene filter is skipped and cameras of any scene qualify.
Camera* Camera::main() {
  Engine* engine = Engine::current();
  Scene* scene = engine ? engine->scene() : nullptr;
  Camera* first = nullptr;
  for (Camera* c : liveCameras()) {
    if (scene && c->object()->scene() != scene) continue;
    if (c->object()->CompareTag("MainCamera")) return c;
    if (!first || c->depth < first->depth) first = c;
  }
  return first;
}

CameraView Camera::view() const { return CameraView(*this, ScreenSize()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  CameraView v = view();
  return v.ViewportToScreen(v.WorldToViewport(world));
}

// The z passed in is depth along the forward axis, not distance from the camera. At z 0 a
// perspective camera returns its own position for every pixel, as its view has no width there.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  CameraView v = view();
  return v.ViewportToWorld(v.ScreenToViewport(screen));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  CameraView v = view();
  Vec3 vp = v.ScreenToViewport({screen.x, screen.y, 0});
  return v.ViewportRay({vp.x, vp.y});
}

CameraView::CameraView(const Camera& camera, Vec2 screen) {
  const Transform& t = camera.transform();
  position = t.position();
  rotation = t.rotation();
  worldToView = Affine::InverseRigid(position, rotation);
  orthographic = camera.orthographic;
  halfHeight = std::max(camera.orthographicSize, 1e-4f);
  tanHalfFov = std::tan(std::clamp(camera.fieldOfView, 0.01f, 179.0f) * 0.5f * kDegToRad);
  nearClip = camera.nearClipPlane;
  // Keeps the far plane at least 0.001 beyond the near one, so the depth range cannot be empty or
  // reversed.
  farClip = std::max(camera.farClipPlane, camera.nearClipPlane + 1e-3f);
  // The rect is kept on the screen, as a viewport cannot draw outside it.
  float x0 = std::clamp(camera.rect.x, 0.0f, 1.0f), y0 = std::clamp(camera.rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(camera.rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(camera.rect.yMax(), 0.0f, 1.0f);
  pixels = {x0 * screen.x, y0 * screen.y, std::max(x1 - x0, 0.0f) * screen.x, std::max(y1 - y0, 0.0f) * screen.y};
  aspect = pixels.height > 0 && pixels.width > 0 ? pixels.width / pixels.height : 1.0f;
  // Must follow the aspect, which turns the width into a height. With halfHeight 5, aspect 0.5 and
  // minWidth 8, it becomes 8 / (2 * 0.5) = 8, and the view is 2 * 8 * 0.5 = 8 units wide.
  if (camera.minWidth > 0) halfHeight = std::max(halfHeight, camera.minWidth / (2 * aspect));
}

Vec3 CameraView::ViewToViewport(Vec3 v) const {
  // Half the view's height at this depth. The absolute value keeps points behind the camera from
  // being mirrored; the returned z keeps its sign, so callers can tell them apart.
  float hh = orthographic ? halfHeight : std::max(std::abs(v.z), kMinDepth) * tanHalfFov;
  return {0.5f + v.x / (2 * hh * aspect), 0.5f + v.y / (2 * hh), v.z};
}

Vec3 CameraView::ViewportToView(Vec3 vp) const {
  float hh = orthographic ? halfHeight : std::abs(vp.z) * tanHalfFov;
  return {(vp.x - 0.5f) * 2 * hh * aspect, (vp.y - 0.5f) * 2 * hh, vp.z};
}

Vec3 CameraView::ScreenToViewport(Vec3 s) const {
  // An empty viewport divides by 1 instead of 0, so the result stays finite.
  float w = pixels.width > 0 ? pixels.width : 1, h = pixels.height > 0 ? pixels.height : 1;
  return {(s.x - pixels.x) / w, (s.y - pixels.y) / h, s.z};
}

Ray CameraView::ViewportRay(Vec2 vp) const {
  Vec3 start = ViewportToWorld({vp.x, vp.y, nearClip});
  // Orthographic rays are parallel; perspective ones fan out from the camera through the point on
  // the near plane.
  Vec3 dir = orthographic ? rotation.Rotate({0, 0, 1}) : (start - position).Normalized();
  return {start, dir};
}

ViewPlanes CameraView::Planes() const {
  // Built in view space (camera at the origin looking along +z), then placed in the world.
  ViewPlanes v;
  if (orthographic) {
    float hw = halfHeight * aspect;
    v[0] = {{1, 0, 0}, hw};
    v[1] = {{-1, 0, 0}, hw};
    v[2] = {{0, 1, 0}, halfHeight};
    v[3] = {{0, -1, 0}, halfHeight};
  } else {
    float tx = tanHalfFov * aspect, ty = tanHalfFov;
    v[0] = {Vec3{1, 0, tx}.Normalized(), 0};
    v[1] = {Vec3{-1, 0, tx}.Normalized(), 0};
    v[2] = {Vec3{0, 1, ty}.Normalized(), 0};
    v[3] = {Vec3{0, -1, ty}.Normalized(), 0};
  }
  // A point p is inside when Dot(normal, p) + distance is not negative: with nearClip 0.3, depth 1
  // gives 0.7 and depth 0.1 gives -0.2.
  v[4] = {{0, 0, 1}, -nearClip};
  v[5] = {{0, 0, -1}, farClip};
  ViewPlanes world;
  for (size_t i = 0; i < v.size(); ++i) {
    Vec3 n = rotation.Rotate(v[i].normal);
    // Turning the normal leaves the plane relative to the camera; subtracting Dot(n, position)
    // moves it there, since n·(p - position) + d equals n·p + (d - n·position).
    world[i] = {n, v[i].distance - Dot(n, position)};
  }
  return world;
}

}  // namespace glow
