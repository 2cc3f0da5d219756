/*
 * Start records where the camera and the layer stand, and each physics step places the layer from
 * those two positions and the camera's present one. Without a main camera at Start the layer stays
 * put.
 */
#include "game/camera/paralax_scrolling.h"

#include "engine/render/camera.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void ParalaxScrolling::Describe(glow::ClassBuilder<ParalaxScrolling>& c) {
  c.Field("xFactor", &ParalaxScrolling::xFactor);
  c.Field("yFactor", &ParalaxScrolling::yFactor);
}
GLOW_COMPONENT(ParalaxScrolling)

void ParalaxScrolling::Start() {
  if (glow::Camera* main = glow::Camera::main()) {
    cameraObject = main->object();
    cameraStart = cameraObject->transform().position();
  }
  start = transform().position();
}

void ParalaxScrolling::FixedUpdate() {
  if (!cameraObject) return;
  const glow::Vec3 cam = cameraObject->transform().position();
  glow::Vec3 p = transform().position();
  // Worked out from the start, not added up step by step, so rounding errors do not build up. A
  // layer starting at 3 with a factor of 0.8 stands at 11 once the camera has moved 10.
  p.x = start.x - (cameraStart.x - cam.x) * xFactor;
  p.y = start.y - (cameraStart.y - cam.y) * yFactor;
  transform().SetPosition(p);
}
