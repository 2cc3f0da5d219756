#pragma once
// Where the user presses: the first finger when one is down, else the mouse pointer.
#include "engine/input/input.h"
#include "engine/render/camera.h"

inline glow::Vec2 PressPosition(const glow::Input& input) {
  return input.touchCount() > 0 ? input.touches()[0].position : input.pointerPosition();
}

// Whether a press at this screen point lands within `radius` world units of `at`, measured
// at that depth.
inline bool PressNear(const glow::Camera& camera, glow::Vec2 screen, glow::Vec3 at, float radius) {
  glow::Vec3 world = camera.ScreenToWorldPoint(glow::Vec3(screen, 0));
  world.z = at.z;
  return glow::Distance(world, at) <= radius;
}
