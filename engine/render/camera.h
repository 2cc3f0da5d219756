#pragma once
// Cameras: what part of the world is drawn where on the screen.
//
// A camera looks along its forward axis (+z, into the screen) from its object's position.
// Orthographic cameras show a box `orthographicSize` world units high from the centre to
// the top edge; perspective ones a pyramid of `fieldOfView` degrees (vertical). `rect` is
// the part of the screen it draws into, in fractions with the origin at the bottom left.
//
// Coordinates used by the conversions:
//   screen:   pixels, origin bottom-left, y up; z is the depth in front of the camera
//   viewport: 0..1 across the camera's rect, origin bottom-left; z is the depth
//   world:    world units
#include <vector>

#include "engine/render/rect.h"
#include "engine/render/view_volume.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera;

// One camera's projection for a given screen size, computed once per use.
struct CameraView {
  CameraView(const Camera& camera, Vec2 screenSize);

  Vec3 position;
  Quat rotation;
  Affine worldToView;  // x right, y up, z ahead
  bool orthographic = true;
  float halfHeight = 5;   // orthographic: world units from the centre to the top edge
  float tanHalfFov = 0;   // perspective
  float aspect = 1;       // width / height of the viewport in pixels
  float nearClip = 0.3f, farClip = 1000;
  Rect pixels;            // the viewport on the screen

  Vec3 ViewToViewport(Vec3 v) const;
  Vec3 ViewportToView(Vec3 vp) const;
  Vec3 WorldToViewport(Vec3 w) const { return ViewToViewport(worldToView.Point(w)); }
  Vec3 ViewportToWorld(Vec3 vp) const { return position + rotation.Rotate(ViewportToView(vp)); }
  Vec3 ViewportToScreen(Vec3 vp) const { return {pixels.x + vp.x * pixels.width, pixels.y + vp.y * pixels.height, vp.z}; }
  Vec3 ScreenToViewport(Vec3 s) const;
  Ray ViewportRay(Vec2 vp) const;
  ViewPlanes Planes() const;
};

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // half the view height, world units
  // Orthographic: the view is at least this many world units wide, so what is laid out for
  // a wide screen keeps its sides on a narrow one and sees more above and below instead.
  // 0: the height alone decides.
  float minWidth = 0;
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};
  Color backgroundColor{0.02f, 0.025f, 0.06f, 1};
  bool clearBackground = true;  // false: draws over what the cameras before it drew
  float depth = 0;              // cameras draw from the lowest depth up
  int cullingMask = -1;         // bit n set: draws objects on physics layer n

  static void Describe(ClassBuilder<Camera>& c);

  // The camera tagged "MainCamera" in the running scene; without one, the first camera to
  // draw (lowest depth). Null when the scene has no enabled camera.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were switched on.
  static const std::vector<Camera*>& all();

  CameraView view() const;  // for the current screen
  Rect pixelRect() const { return view().pixels; }
  float aspect() const { return view().aspect; }

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const { return view().WorldToViewport(world); }
  Vec3 ViewportToWorldPoint(Vec3 viewport) const { return view().ViewportToWorld(viewport); }
  Vec3 ScreenToViewportPoint(Vec3 screen) const { return view().ScreenToViewport(screen); }
  Vec3 ViewportToScreenPoint(Vec3 viewport) const { return view().ViewportToScreen(viewport); }
  // The ray from the camera through a point; it starts on the near plane.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const { return view().ViewportRay(viewport); }
  // The six planes of what this camera sees.
  ViewPlanes viewPlanes() const { return view().Planes(); }

  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace glow
