/*
 * Registers a body's fields with their checks and passes velocity and force calls on to Box2D.
 * While anchor_ is set, the Box2D body holds the velocities; without it, velocity_ and
 * angularVelocity_ do. Enabling and disabling hand the body to its PhysicsWorld and take it back.
 */
#include "engine/physics/body.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <cmath>

#include "engine/physics/anchor.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/class_builder.h"

namespace glow {

// Scene files name the type ("Kinematic"); its number works too.
template <>
struct FieldTraits<BodyType> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void Read(BodyType& v, const nlohmann::json& j, LoadContext& ctx) {
    static const char* kNames[] = {"Dynamic", "Kinematic", "Static"};
    // The type test comes first because get() throws on a string. A number such as 3 or 1.0 falls
    // through to the error, which leaves v as it was.
    if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 2) {
      v = static_cast<BodyType>(j.get<int64_t>());
      return;
    }
    // The index becomes the enum value, so kNames must keep the order of BodyType: "Kinematic" is
    // at 1.
    for (int i = 0; i < 3; ++i)
      if (j.is_string() && j.get<std::string>() == kNames[i]) {
        v = static_cast<BodyType>(i);
        return;
      }
    ctx.Error("expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + j.dump());
  }
};

namespace {

std::string CheckMass(const float& m) {
  // NaN fails the comparison and infinity fails isfinite(), so both are refused along with zero
  // and negatives.
  return m > 0 && std::isfinite(m) ? "" : fmt::format("mass must be more than 0, got {}", m);
}
std::string CheckDrag(const float& d) {
  return d >= 0 && std::isfinite(d) ? "" : fmt::format("drag must be 0 or more, got {}", d);
}
std::string CheckFinite(const float& f) { return std::isfinite(f) ? "" : "expected a finite number"; }

// Clamps `value` when `check` finds it wrong and notes why.
void Fix(float& value, std::string problem, float fallback, std::string* problems) {
  if (problem.empty()) return;
  if (problems) *problems += (problems->empty() ? "" : "; ") + problem;
  value = fallback;
}

}  // namespace

void Body::Describe(ClassBuilder<Body>& c) {
  c.Field("bodyType", &Body::bodyType);
  c.Field("mass", &Body::mass, CheckMass);
  c.Field("linearDrag", &Body::linearDrag, CheckDrag);
  c.Field("angularDrag", &Body::angularDrag, CheckDrag);
  c.Field("gravityScale", &Body::gravityScale, CheckFinite);
  c.Field("fixedRotation", &Body::fixedRotation);
  c.Field("canSleep", &Body::canSleep);
}
GLOW_COMPONENT(Body)

BodySettings Body::settings() const {
  // Filled by position: the four floats in the middle would still compile if swapped, so keep the
  // order of BodySettings.
  return {bodyType, mass, linearDrag, angularDrag, gravityScale, fixedRotation, canSleep};
}

BodySettings Body::Checked(BodySettings s, std::string* problems) {
  // A refused mass becomes 0.001, not the default 1; the other fields fall back to their neutral
  // values.
  Fix(s.mass, CheckMass(s.mass), 0.001f, problems);
  Fix(s.linearDrag, CheckDrag(s.linearDrag), 0, problems);
  Fix(s.angularDrag, CheckDrag(s.angularDrag), 0, problems);
  Fix(s.gravityScale, CheckFinite(s.gravityScale), 1, problems);
  if (static_cast<int>(s.type) < 0 || static_cast<int>(s.type) > 2) {
    if (problems) *problems += (problems->empty() ? "" : "; ") + std::string("unknown body type");
    s.type = BodyType::Dynamic;
  }
  return s;
}

void Body::OnEnable() {
  // For() may find no world; the body then stays out and its velocities remain in its own fields.
  if (PhysicsWorld* w = PhysicsWorld::For(*object())) w->AddBody(*this);
}

void Body::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

Vec2 Body::velocity() const {
  if (!anchor_) return velocity_;
  b2Vec2 v = anchor_->b2->GetLinearVelocity();
  return {v.x, v.y};
}

void Body::SetVelocity(Vec2 v) {
  if (anchor_) anchor_->b2->SetLinearVelocity({v.x, v.y});
  else velocity_ = v;
}

float Body::angularVelocity() const {
  // Box2D works in radians, the component in degrees: 90 degrees per second is about 1.57 there.
  return anchor_ ? anchor_->b2->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  if (anchor_) anchor_->b2->SetAngularVelocity(degreesPerSecond * kDegToRad);
  else angularVelocity_ = degreesPerSecond;
}

void Body::AddForce(Vec2 force) {
  // The true wakes a sleeping body, which would otherwise ignore the force. Without an anchor the
  // force is dropped, not kept for later as a velocity is.
  if (anchor_) anchor_->b2->ApplyForceToCenter({force.x, force.y}, true);
}

void Body::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (anchor_) anchor_->b2->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Body::AddTorque(float torque) {
  if (anchor_) anchor_->b2->ApplyTorque(torque, true);
}

}  // namespace glow
