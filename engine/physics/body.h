#pragma once
// A physics body: the object moves as Box2D simulates it, and moving the object by its
// transform moves the body. Volumes on the object and on its children (down to the next
// Body) make its shape. Only x, y and the angle about the view axis are simulated; z and
// scale stay the transform's own.
//
// Scene files: {"type": "Body", "bodyType": "Kinematic", "mass": 2, "linearDrag": 1, ...}
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace glow {

class PhysicsWorld;
namespace physics { struct Anchor; }

enum class BodyType {
  Dynamic,    // moved by velocity, forces, gravity and collisions
  Kinematic,  // moved by its velocity only; pushes dynamic bodies, nothing pushes it
  Static,     // stays where its transform puts it
};

// The editor fields of a body as one value, so changes made by code or animation are noticed.
struct BodySettings {
  BodyType type = BodyType::Dynamic;
  float mass = 1;           // > 0
  float linearDrag = 0;     // >= 0: how quickly it slows down on its own
  float angularDrag = 0.05f;
  float gravityScale = 1;   // times the project's gravity
  bool fixedRotation = false;
  bool canSleep = false;    // game bodies stay awake so that their contacts keep reporting
  bool operator==(const BodySettings&) const = default;
};

class Body : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool fixedRotation = false;
  bool canSleep = false;

  static void Describe(ClassBuilder<Body>& c);

  // Units per second, world space.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Forces and torques act on the next physics step only; call them every step to keep pushing.
  void AddForce(Vec2 force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
  void AddTorque(float torque);

  BodySettings settings() const;
  // The settings made safe for Box2D; `problems` receives what had to be changed.
  static BodySettings Checked(BodySettings s, std::string* problems);

 private:
  friend class PhysicsWorld;
  void OnEnable() override;
  void OnDisable() override;

  PhysicsWorld* world_ = nullptr;
  physics::Anchor* anchor_ = nullptr;
  // Kept while the body is out of the world (inactive object), so nothing is lost.
  Vec2 velocity_;
  float angularVelocity_ = 0;
};

}  // namespace glow
