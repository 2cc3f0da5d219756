/*
 * Each fixed step moves the object's z part of the way to a goal: its starting depth, or
 * `zoomFactor` times that while the player is fast.
 */
#include "game/camera/z_axis_zoom_on_player_velocity.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"

void ZAxisZoomOnPlayerVelocity::Describe(glow::ClassBuilder<ZAxisZoomOnPlayerVelocity>& c) {
  c.Field("zoomOnVelocity", &ZAxisZoomOnPlayerVelocity::zoomOnVelocity);
  c.Field("zoomSpeed", &ZAxisZoomOnPlayerVelocity::zoomSpeed);
  c.Field("zoomFactor", &ZAxisZoomOnPlayerVelocity::zoomFactor);
}
GLOW_COMPONENT(ZAxisZoomOnPlayerVelocity)

void ZAxisZoomOnPlayerVelocity::Start() {
  startZ = transform().position().z;
  if (glow::SceneObject* p = object()->scene()->FindWithTag("Player")) playerBody = p->GetComponent<glow::Body>();
}

void ZAxisZoomOnPlayerVelocity::FixedUpdate() {
  // Without a player body the goal stays at the starting depth.
  const bool fast = playerBody && playerBody->velocity().Length() > zoomOnVelocity;
  const float goal = fast ? zoomFactor * startZ : startZ;
  glow::Vec3 p = transform().position();
  // At speed 0.5 and a 0.02 s step, z covers 1% of what remains; the clamp keeps a long step from
  // overshooting.
  p.z += (goal - p.z) * std::clamp(glow::GetTime().deltaTime * zoomSpeed, 0.0f, 1.0f);
  transform().SetPosition(p);
}
