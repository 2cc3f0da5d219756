/*
 * Moves a driver object along a spline by a fraction, roundTripTime, that grows with each fixed
 * step. Start builds the spline from the path and puts the driver on it; from then on Move
 * advances the fraction and Rotate turns the driver by the step just made. Pushes, releases and
 * the nest steer this through shared state: waiting halts Move, and maxRoundTripTime sets the pace
 * of both the travel and the idle animation.
 */
#include "game/hazards/carrier.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene_object.h"

void Carrier::Describe(glow::ClassBuilder<Carrier>& c) {
  c.Field("startOffset", &Carrier::startOffset);
  c.Field("rotationSpeed", &Carrier::rotationSpeed);
  c.Field("maxRoundTripTime", &Carrier::maxRoundTripTime, glow::AtLeast(0.01f));
  c.Field("closePath", &Carrier::closePath);
  c.Field("revertPath", &Carrier::revertPath);
  c.Field("isWaiter", &Carrier::isWaiter);
  c.Field("isEscaper", &Carrier::isEscaper);
  c.Field("escapeRoundTripFactor", &Carrier::escapeRoundTripFactor, glow::AtLeast(0.01f));
  c.Field("path", &Carrier::path);
  c.Field("driver", &Carrier::driver);
  c.Field("animator", &Carrier::animator);
  c.Checks([](const Carrier& carrier, std::vector<std::string>& problems) {
    if (!carrier.path || carrier.path->points.size() < 2) problems.push_back("field 'path': a carrier needs a path of at least two points");
    if (!carrier.driver) problems.push_back("field 'driver': a carrier needs the object it moves");
  });
  c.Op("MakeActive", &Carrier::MakeActive);
  c.Op("MakeInactive", &Carrier::MakeInactive);
  c.Op("Released", &Carrier::Released);
  c.Op("EnterNest", &Carrier::EnterNest);
  c.Op("SetWaiting", &Carrier::SetWaiting);
  c.Op("SetMaxRoundtripTime", &Carrier::SetMaxRoundtripTime);
  c.Op("PushDownAnimationDone", &Carrier::PushDownAnimationDone);
  c.Op("PlayOpenExtraAnimation", &Carrier::PlayOpenExtraAnimation);
  c.Op("PlayCloseExtraAnimation", &Carrier::PlayCloseExtraAnimation);
  c.Op("PlaySpawnExtraAnimation", &Carrier::PlaySpawnExtraAnimation);
  c.Op("PlayHurtExtraAnimation", &Carrier::PlayHurtExtraAnimation);
}
GLOW_COMPONENT(Carrier)

void Carrier::Start() {
  // The offset and the spline must both be set before the driver is placed, since its position is
  // read from the two.
  roundTripTime = startOffset;
  SetPoints();
  SetInitialDriverPosition();
}

void Carrier::FixedUpdate() {
  // Move comes first because Rotate compares the driver's new position with the lastPosition that
  // Move stores.
  Move();
  Rotate();
}

void Carrier::EnterNest() {
  if (!isWaiter) return;
  waiting = true;
  if (animator) animator->SetBool("wait", true);
}

glow::Vec3 Carrier::PathPoint(float t) const {
  const auto p = spline.getPoint(t);
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), transform().position().z};
}

void Carrier::Move() {
  // A path too short for a curve leaves the carrier where it stands.
  if (waiting || !driver || !spline.checkValues()) return;
  // With steps of 0.02 s and a trip of 4 s the fraction grows by 0.005, so a trip takes 200 steps.
  // Subtracting 1 instead of resetting to 0 keeps the overshoot: 1.003 goes on at 0.003.
  roundTripTime += glow::GetTime().deltaTime / maxRoundTripTime;
  if (roundTripTime > 1) roundTripTime -= 1;
  const glow::Vec3 at = driver->transform().position();
  lastPosition = {at.x, at.y, transform().position().z};
  driver->transform().SetPosition(PathPoint(roundTripTime));
}

// The driver's up axis points along its way.
void Carrier::Rotate() {
  if (!driver) return;
  const glow::Vec3 d = driver->transform().position() - lastPosition;
  // Without a difference there is no direction to face. A waiting carrier keeps its old
  // lastPosition, so the driver can still finish its turn.
  if (d.x == 0 && d.y == 0) return;
  glow::Transform& t = driver->transform();
  // Each step covers a share of the remaining turn: 0.02 s at speed 5 gives a tenth, so the turn
  // slows as it nears its goal.
  t.SetRotation(glow::Slerp(t.rotation(), glow::FacingAlong(d.xy(), -90), glow::GetTime().deltaTime * rotationSpeed));
}

void Carrier::SetPoints() {
  points.clear();
  if (path)
    for (glow::Vec2 p : path->points) {
      // The points are fixed in world space here; moving the carrier afterwards does not shift the
      // path, only the depth that PathPoint reads afresh.
      glow::Vec3 w = transform().TransformPoint({p.x, p.y, 0});
      points.push_back({w.x, w.y, 0});
    }
  if (closePath && points.size() > 1) {
    // The closing side gets points of its own, so the curve turns the corner smoothly; the
    // loop then starts and ends at 60 % of that side.
    const glow::Vec3 a = points.back(), b = points.front();
    const float e = (b - a).Length();
    // Ends that coincide have no direction; the zero vector avoids a division by zero.
    const glow::Vec3 u = e > 1e-5f ? (b - a) / e : glow::Vec3{};
    std::vector<glow::Vec3> before;
    // For a closing side from (0, 10) to (0, 0), the points at y 8 and 6 go to the end of the list
    // and those at 4 and 2 to its front. The point at 4 is then repeated at the end to close the
    // loop.
    for (float f = 0.2f; f < 1; f += 0.2f) {
      const glow::Vec3 p = a + u * (e * f);
      if (f < 0.5f) points.push_back(p);
      else before.push_back(p);
    }
    points.insert(points.begin(), before.begin(), before.end());
    points.push_back(points.front());
  }
  distance = 0;
  for (size_t i = 1; i < points.size(); ++i) distance += (points[i] - points[i - 1]).Length();
  UpdateIdleSpeed();
  // The length is the same either way round, but startOffset now counts from the other end.
  if (revertPath) std::reverse(points.begin(), points.end());
  std::vector<glow::Vec2> flat;
  for (const glow::Vec3& p : points) flat.push_back(p.xy());
  spline = Spline2D(flat);
}

void Carrier::UpdateIdleSpeed() {
  // Half the average speed along the polyline: 12 units in 4 s give 1.5.
  if (animator) animator->SetFloat("idleSpeed", distance / maxRoundTripTime * 0.5f);
}

// The time must stay above 0, as Move and UpdateIdleSpeed divide by it. The fraction travelled is
// kept, so the driver changes pace without a jump.
void Carrier::SetMaxRoundtripTime(float seconds) {
  maxRoundTripTime = seconds;
  UpdateIdleSpeed();
}

void Carrier::SetInitialDriverPosition() {
  if (driver && spline.checkValues()) driver->transform().SetPosition(PathPoint(roundTripTime));
}

void Carrier::Released() {
  hasPlayer = false;
  if (!isEscaper) return;
  // Undoes the stretch made by a push: with a factor of 2, 4 s become 8 on the push and 4 again
  // here. The time only returns to its start value if pushes and releases balance.
  SetMaxRoundtripTime(maxRoundTripTime / escapeRoundTripFactor);
}

// The first message is the trigger telling its start state at level start: nobody pushed.
glow::Routine Carrier::PlayPushDownAnimation() {
  if (start) {
    start = false;
    co_return;
  }
  hasPlayer = true;
  waiting = false;
  if (animator) {
    animator->SetBool("pushDown", true);
    animator->SetBool("wait", false);
  }
  if (isEscaper) SetMaxRoundtripTime(maxRoundTripTime * escapeRoundTripFactor);
  co_await glow::Wait(0.5f);
  PushDownAnimationDone();
}

void Carrier::PushDownAnimationDone() {
  if (!animator) return;
  animator->SetBool("pushDown", false);
  animator->SetBool("wait", false);
}

void Carrier::SetExtra(int value) {
  if (animator) animator->SetInteger("extra", value);
}

glow::Routine Carrier::PlayHurtExtraAnimation() {
  SetExtra(3);
  // The value 3 stays in "extra" until another extra animation replaces it. The animator is tested
  // again after the pause, as it may be gone by then.
  co_await glow::Wait(0.25f);
  if (animator) animator->SetBool("wait", true);
}
