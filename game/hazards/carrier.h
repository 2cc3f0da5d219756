#pragma once
// A creature that travels its path for ever with a trigger on its back: the player pushes the
// trigger and rides along until letting go. A waiter stops in its nest until pushed; an
// escaper travels slower while it carries the player. The path is the carrier's own polyline,
// smoothed into a spline the driver (the moving child that carries the trigger) follows at an
// even pace.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/base/routine.h"
#include "engine/physics/edge_volume.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/hazards/spline.h"

class Carrier : public glow::Behaviour {
 public:
  // --- Editor fields (set in scene files) ---
  float startOffset = 0;        // where on the path (0 to 1) the level starts it
  float rotationSpeed = 1;      // how fast the driver turns to face its way
  float maxRoundTripTime = 1;   // seconds for one trip along the whole path
  bool closePath = false;       // the last point joins back to the first
  bool revertPath = false;      // the points travelled in reverse order
  bool isWaiter = false;        // stops in its nest until pushed
  bool isEscaper = false;       // slower while it carries the player
  float escapeRoundTripFactor = 2;
  glow::Ref<glow::EdgeVolume> path;      // its points, in the carrier's own space
  glow::Ref<glow::SceneObject> driver;   // tagged "Carrier", carries the trigger
  glow::Ref<glow::Animator> animator;    // "idleSpeed", "pushDown", "wait", "extra"

  static void Describe(glow::ClassBuilder<Carrier>& c);

  void Start() override;
  void FixedUpdate() override;

  void EnterNest();
  void Move();
  void Rotate();
  void SetPoints();
  void SetMaxRoundtripTime(float seconds);
  void SetInitialDriverPosition();
  bool HasPlayer() const { return hasPlayer; }
  // Receiver messages of the carried trigger.
  void MakeActive() { StartRoutine(PlayPushDownAnimation()); }
  void MakeInactive() { StartRoutine(PlayPushDownAnimation()); }
  void Released();
  glow::Routine PlayPushDownAnimation();
  void SetWaiting(bool value) { waiting = value; }
  void PlayOpenExtraAnimation() { SetExtra(1); }
  void PlayCloseExtraAnimation() { SetExtra(0); }
  void PlaySpawnExtraAnimation() { SetExtra(2); }
  glow::Routine PlayHurtExtraAnimation();
  void PushDownAnimationDone();

  // Views for tests and the tools.
  float GetRoundTripTime() const { return roundTripTime; }
  float GetDistance() const { return distance; }
  bool IsWaiting() const { return waiting; }
  const std::vector<glow::Vec3>& GetPoints() const { return points; }
  const Spline2D& GetSpline() const { return spline; }

 private:
  void SetExtra(int value);
  void UpdateIdleSpeed();
  glow::Vec3 PathPoint(float t) const;

  float roundTripTime = 0;   // where on the path, 0 to 1
  float distance = 0;        // the length of the path's polyline
  glow::Vec3 lastPosition;   // the driver's, before its last move
  std::vector<glow::Vec3> points;  // the path in world space
  bool start = true;         // the trigger's start-state message is still to come
  bool waiting = false;
  Spline2D spline;
  bool hasPlayer = false;
};
