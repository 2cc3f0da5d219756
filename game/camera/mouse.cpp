/*
 * On each frame, converts the pointer's screen position to a world point through the main camera
 * and moves the object to that x and y.
 */
#include "game/camera/mouse.h"

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"

GLOW_COMPONENT(Mouse)

void Mouse::Update() {
  const glow::Camera* cam = glow::Camera::main();
  if (!cam) return;
  const glow::Vec2 pointer = glow::GetInput().pointerPosition();
  const glow::Vec3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  glow::Vec3 p = transform().position();
  transform().SetPosition({world.x, world.y, p.z});
}
