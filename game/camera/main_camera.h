#pragma once
// The level camera: glides after the creature, eases its zoom with the creature's speed and
// the level's state, and can be turned aside to a focus point.
#include <optional>

#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/render/view_volume.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"

class CameraFocusPoint;

// On the camera of every level.
class MainCamera : public glow::Behaviour {
 public:
  // --- Editor fields (set in scene files) ---
  float zoomFactorAtStart = 0.5f;  // of orthographicStartSize, taken at once at Start
  float zoomFactorAtEnd = 0.5f;  // of orthographicStartSize, eased to after the finish
  float zoomOnVelocity = 0;  // creature speed from which the speed zoom applies, world units/s
  float zoomVelocityFactor = 2;  // of orthographicStartSize, while the creature is that fast
  bool enableZoomOnVelocity = false;
  float zoomSpeed = 0.5f;  // easing rate, per second
  bool startAtLevelEnd = true;  // the level opens on its goal
  // Seconds the camera stands still before it follows; each focus point replaces it with
  // its own waitTillFocus.
  float followWaitTime = 0;
  // Follow gain: the camera's velocity is its distance to the target times the frame time
  // times this. Units are 1/time^2.
  float followSpeed = 1;

  // --- Run-time state ---
  glow::Ref<glow::SceneObject> player;
  glow::Ref<glow::SceneObject> target;  // the creature, or the focused point's object
  float orthographicStartSize = 8;      // every zoom factor multiplies this; the camera's size at Start
  float followWaitTimeSum = 0;  // seconds stood still so far
  glow::Ref<CameraFocusPoint> focusPoint;
  bool hasFocusPoint = false;
  bool hasNewFocusPoint = false;  // arrival not reported yet
  bool levelEnded = false;
  glow::Ref<glow::Camera> cam;
  glow::Ref<glow::Body> playerRigidBody;
  glow::Ref<glow::Body> rigidBody;

  static void Describe(glow::ClassBuilder<MainCamera>& c);

  // Engine calls.
  void Start() override;
  void FixedUpdate() override;

  // Event handlers, also by name.
  void CameraFocusPointEventResetFocus();
  void CameraFocusPointEventFocus(CameraFocusPoint* point);
  void PlayerEventLevelFinish(const Boolean* ignored);

  // Helpers.
  void SetPositionTo(const glow::SceneObject* object);
  void SetZoomBy(float factor);
  void ZoomOnVelocity();
  void ZoomOnLevelEnd();
  void ZoomByFactor(float factor);
  void FollowTarget();

  // The main camera's view volume, computed once between two clearings and shared by every
  // caller; the camera clears it after each of its physics steps.
  static const glow::ViewPlanes& GetFrustumPlanes();
  static void ClearFrustumPlanes() { frustumPlanes.reset(); }

 protected:
  void OnDestroy() override { ClearFrustumPlanes(); }

 private:
  static inline std::optional<glow::ViewPlanes> frustumPlanes;
};
