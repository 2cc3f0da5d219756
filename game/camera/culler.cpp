/*
 * Switches a group of animators and objects on or off by testing a volume's box against the view
 * planes of the level or overworld camera. FixedUpdate makes the test, and Show applies the result
 * and records it in isVisible.
 */
#include "game/camera/culler.h"

#include "engine/render/view_volume.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"
#include "game/camera/main_camera.h"
#include "game/camera/view_box.h"
#include "game/overworld/overworld_camera.h"

void Culler::Describe(glow::ClassBuilder<Culler>& c) {
  c.Field("lastSeenThreshold", &Culler::lastSeenThreshold);
  c.Field("animators", &Culler::animators);
  c.Field("sceneObjects", &Culler::sceneObjects);
  c.Field("isVisible", &Culler::isVisible);
  c.Field("isOverworld", &Culler::isOverworld);
  c.Field("collider2d", &Culler::collider2d);
}
GLOW_COMPONENT(Culler)

void Culler::Start() {
  const float now = static_cast<float>(glow::GetTime().time);
  if (isVisible) lastSeenTime = now;
  // Applied even without a change, to bring the listed items in line with the flag.
  Show(isVisible);
}

void Culler::FixedUpdate() {
  const float now = static_cast<float>(glow::GetTime().time);
  // A recent sighting skips the test. With a threshold of 2, one at time 10 holds until after 12,
  // so items may stay on that long out of view; hidden ones are tested on each step.
  if (isVisible && now - lastSeenTime <= lastSeenThreshold) return;
  if (!collider2d) return;
  const glow::ViewPlanes& planes = isOverworld ? OverworldCamera::GetFrustumPlanes() : MainCamera::GetFrustumPlanes();
  if (glow::TestPlanesAABB(planes, ViewBox(*collider2d))) {
    lastSeenTime = now;
    if (!isVisible) Show(true);
  } else if (isVisible) {
    Show(false);
  }
}

void Culler::Show(bool on) {
  isVisible = on;
  for (const auto& a : animators)
    if (a) a->SetEnabled(on);
  for (const auto& o : sceneObjects)
    if (o) o->SetActive(on);
}
