/*
 * On each physics step the camera first eases its zoom, then follows its target, then drops the
 * cached view planes. Events only change state: which object is the target, how long to wait, and
 * which zoom rule applies. The follow and zoom helpers read that state on the next step. Start
 * must read the camera's size before any zoom is set, since every zoom is a multiple of it.
 */
#include "game/camera/main_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/volume.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene.h"
#include "game/camera/camera_focus_point.h"
#include "game/camera/view_box.h"
#include "game/core/event_handler.h"
#include "game/level/player.h"

void MainCamera::Describe(glow::ClassBuilder<MainCamera>& c) {
  c.Field("zoomFactorAtStart", &MainCamera::zoomFactorAtStart);
  c.Field("zoomFactorAtEnd", &MainCamera::zoomFactorAtEnd);
  c.Field("zoomOnVelocity", &MainCamera::zoomOnVelocity);
  c.Field("zoomVelocityFactor", &MainCamera::zoomVelocityFactor);
  c.Field("enableZoomOnVelocity", &MainCamera::enableZoomOnVelocity);
  c.Field("zoomSpeed", &MainCamera::zoomSpeed);
  c.Field("startAtLevelEnd", &MainCamera::startAtLevelEnd);
  c.Field("followWaitTime", &MainCamera::followWaitTime, glow::AtLeast(0));
  c.Field("followSpeed", &MainCamera::followSpeed);
  c.Op(CameraFocusPoint::EVENT_RESET_FOCUS, &MainCamera::CameraFocusPointEventResetFocus);
  c.Op(CameraFocusPoint::EVENT_FOCUS, &MainCamera::CameraFocusPointEventFocus);
  c.Op(Player::EVENT_LEVEL_FINISH, &MainCamera::PlayerEventLevelFinish);
}
GLOW_COMPONENT(MainCamera)

void MainCamera::Start() {
  followWaitTimeSum = 0;
  glow::Scene* scene = object()->scene();
  player = scene->FindWithTag("Player");
  if (player) playerRigidBody = player->GetComponent<glow::Body>();
  target = player;
  cam = GetComponent<glow::Camera>();
  if (cam) orthographicStartSize = cam->orthographicSize;
  SetZoomBy(zoomFactorAtStart);
  // The level opens on its goal; the ordinary follow then glides to the creature.
  if (startAtLevelEnd) SetPositionTo(scene->FindWithTag("LevelEnd"));
  EventHandler::AddEventListener(CameraFocusPoint::EVENT_RESET_FOCUS, this);
  EventHandler::AddEventListener(CameraFocusPoint::EVENT_FOCUS, this);
  EventHandler::AddEventListener(Player::EVENT_LEVEL_FINISH, this);
  rigidBody = GetComponent<glow::Body>();
}

// The wait is not restarted: if it had already run out, the camera heads back to the player on the
// next step. focusPoint keeps its old value, and the flags are what switch it off.
void MainCamera::CameraFocusPointEventResetFocus() {
  target = player;
  hasFocusPoint = false;
  hasNewFocusPoint = false;
}

void MainCamera::CameraFocusPointEventFocus(CameraFocusPoint* point) {
  if (!point) return;
  focusPoint = point;
  followWaitTimeSum = 0;
  // FollowTarget leaves the velocity alone while it waits, so a body still moving would drift
  // through the whole wait.
  if (rigidBody) rigidBody->SetVelocity({0, 0});
  followWaitTime = point->waitTillFocus;
  target = point->object();
  hasFocusPoint = true;
  hasNewFocusPoint = true;
}

void MainCamera::PlayerEventLevelFinish(const Boolean*) { levelEnded = true; }

// The finish zoom wins over a focus point's zoom, and that wins over the speed zoom.
void MainCamera::FixedUpdate() {
  if (levelEnded) ZoomOnLevelEnd();
  else if (hasFocusPoint && focusPoint) ZoomByFactor(focusPoint->zoomFactor);
  else ZoomOnVelocity();
  FollowTarget();
  // The camera may have moved or zoomed in this step, so planes kept from before would be out of
  // date for the next caller.
  ClearFrustumPlanes();
}

void MainCamera::SetPositionTo(const glow::SceneObject* other) {
  if (!other) return;
  // Only x and y are taken over; the camera keeps its own depth.
  glow::Vec3 p = transform().position();
  p.x = other->transform().position().x;
  p.y = other->transform().position().y;
  transform().SetPosition(p);
}

// Jumps straight to the size, unlike ZoomByFactor: a start size of 8 and a factor of 0.5 give 4 at
// once.
void MainCamera::SetZoomBy(float factor) {
  if (cam) cam->orthographicSize = orthographicStartSize * factor;
}

void MainCamera::ZoomOnVelocity() {
  float factor = 1;
  if (enableZoomOnVelocity && playerRigidBody && playerRigidBody->velocity().Length() >= zoomOnVelocity)
    factor = zoomVelocityFactor;
  ZoomByFactor(factor);
}

void MainCamera::ZoomOnLevelEnd() { ZoomByFactor(zoomFactorAtEnd); }

void MainCamera::ZoomByFactor(float factor) {
  if (!cam) return;
  const float size = cam->orthographicSize;
  const float goal = orthographicStartSize * factor;
  if (size == goal) return;
  // Going from 8 to 4 with a step of 0.02 s and a zoomSpeed of 0.5, the share is 0.01 and the size
  // becomes 7.96. The clamp stops a long step from overshooting, and the last 0.001 is snapped so
  // that the easing ends.
  if (std::abs(size - goal) > 0.001f)
    cam->orthographicSize = size + (goal - size) * std::clamp(glow::GetTime().deltaTime * zoomSpeed, 0.0f, 1.0f);
  else
    cam->orthographicSize = goal;
}

void MainCamera::FollowTarget() {
  const float dt = glow::GetTime().deltaTime;
  if (followWaitTimeSum < followWaitTime) {
    followWaitTimeSum += dt;
    return;
  }
  if (!target) return;
  const glow::Vec3 to = target->transform().position();
  const glow::Vec3 here = transform().position();
  if (hasNewFocusPoint && hasFocusPoint && focusPoint) {
    const glow::Volume* volume = focusPoint->collider2d.get();
    if (volume && glow::TestPlanesAABB(GetFrustumPlanes(), ViewBox(*volume))) {
      // Cleared before the call, so each focus event reports its arrival once. The test is whether
      // the point's box is in view, not whether the camera is centred on it.
      hasNewFocusPoint = false;
      focusPoint->Focused();
    }
  }
  // With a target 10 units away, a followSpeed of 1 and a step of 0.02 s, this gives 0.2 units per
  // second.
  const glow::Vec2 velocity{(to.x - here.x) * followSpeed * dt, (to.y - here.y) * followSpeed * dt};
  if (rigidBody) rigidBody->SetVelocity(velocity);
  else transform().Translate(glow::Vec3(velocity * dt, 0));
}

const glow::ViewPlanes& MainCamera::GetFrustumPlanes() {
  // Computed on the first request after a clearing; without a main camera, default planes are
  // cached in the same way.
  if (!frustumPlanes) {
    const glow::Camera* main = glow::Camera::main();
    frustumPlanes = main ? main->viewPlanes() : glow::ViewPlanes{};
  }
  return *frustumPlanes;
}
