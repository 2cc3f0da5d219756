// How bodies move: gravity, drag, mass, forces and torques.
#include <cmath>

#include "physics_fixture.h"

namespace glow::test {
namespace {

// The motion tests build a body with the fixture's helpers, take one step so that its settings are
// picked up, then give it a velocity, force or torque, step again and read its speed back. Gravity
// is -10 here instead of the fixture's zero; tests that want none set it to zero before they make
// anything. Fifty steps of 0.02 s make one second, so speeds after 50 steps read as units per
// second gained.
class Bodies : public PhysicsTest {
 protected:
  void SetUp() override { Project().gravity = {0, -10}; }
};

struct MotionCase {
  const char* name;
  BodyType type;
  std::function<void(Body&)> setup;
  Vec2 startVelocity;
  int steps;
  Vec2 expectVelocity;
  // Zero asks for an exact match, for the rows where nothing may change the velocity at all.
  float tolerance;
};

TEST_F(Bodies, MoveAsTheirSettingsSay) {
  // Drag divides the speed by 1 + drag * step in each step: 1.02 to the 50th is about 2.69, so 4
  // falls to about 1.49.
  const MotionCase cases[] = {
      {"gravity", BodyType::Dynamic, [](Body&) {}, {0, 0}, 50, {0, -10}, 1e-3f},
      {"half gravity", BodyType::Dynamic, [](Body& b) { b.gravityScale = 0.5f; }, {0, 0}, 50, {0, -5}, 1e-3f},
      {"linear drag", BodyType::Dynamic, [](Body& b) { b.gravityScale = 0; b.linearDrag = 1; }, {4, 0}, 50,
       {4 / std::pow(1.02f, 50.0f), 0}, 1e-3f},
      {"kinematic ignores gravity", BodyType::Kinematic, [](Body&) {}, {1, 0}, 50, {1, 0}, 0},
      {"static does not move", BodyType::Static, [](Body&) {}, {1, 0}, 50, {0, 0}, 0},
  };
  float x = 0;
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = Make(c.name, {x += 10, 0});
    Body* b = AddBody(o, c.type);
    AddCircle(o, 0.5f);
    c.setup(*b);
    Steps();  // settings are picked up before the first step
    // The step above has already given a falling body -0.2. Setting the velocity wipes that out,
    // so exactly c.steps steps count.
    b->SetVelocity(c.startVelocity);
    Steps(c.steps);
    EXPECT_NEAR(b->velocity().x, c.expectVelocity.x, c.tolerance);
    EXPECT_NEAR(b->velocity().y, c.expectVelocity.y, c.tolerance);
    if (c.type == BodyType::Static) {
      EXPECT_EQ(o->transform().position(), (Vec3{x, 0, 0}));
    }
  }
}

TEST_F(Bodies, AForceActsForOneStepOnTheGivenMass) {
  Project().gravity = {0, 0};
  SceneObject* o = Make("Crate", {0, 0});
  Body* b = AddBody(o);
  b->mass = 2;
  AddBox(o, {3, 1});  // the shape does not change the mass, only how it is spread
  Steps();
  b->AddForce({4, 0});
  Steps();
  EXPECT_NEAR(b->velocity().x, 4.0f / 2 * kStep, 1e-6);
  // A force is used up by the step that follows it: five more steps leave the speed at 0.04.
  Steps(5);
  EXPECT_NEAR(b->velocity().x, 4.0f / 2 * kStep, 1e-6);
}

TEST_F(Bodies, ATorqueTurnsByTheInertiaOfTheShapeUnlessRotationIsFixed) {
  Project().gravity = {0, 0};
  SceneObject* o = Make("Wheel", {0, 0});
  Body* b = AddBody(o);
  b->angularDrag = 0;
  AddCircle(o, 0.5f);
  Steps();
  b->AddTorque(1);
  Steps();
  const float inertia = 0.5f * 1 * 0.25f;  // a disc of mass 1 and radius 0.5
  // Torque 1 over inertia 0.125 for 0.02 s gives 0.16 rad/s. angularVelocity() is in degrees, so
  // about 9.17 is expected.
  EXPECT_NEAR(b->angularVelocity(), kStep / inertia * kRadToDeg, 1e-3);
  b->fixedRotation = true;
  b->SetAngularVelocity(0);
  // Lets the body pick up fixedRotation before the second torque arrives.
  Steps();
  b->AddTorque(1);
  Steps();
  EXPECT_EQ(b->angularVelocity(), 0);
}

TEST_F(Bodies, AForceOffCentreAlsoTurns) {
  Project().gravity = {0, 0};
  SceneObject* o = Make("Plank", {0, 0});
  Body* b = AddBody(o);
  AddBox(o, {4, 0.2f});
  Steps();
  // An upward push 2 to the right of the centre turns the plank counter-clockwise, which is the
  // positive direction.
  b->AddForceAtPosition({0, 1}, {2, 0});
  Steps();
  EXPECT_GT(b->angularVelocity(), 0);
  EXPECT_GT(b->velocity().y, 0);
}

TEST_F(Bodies, ARestingBodyStaysAwakeSoATriggerMovedOntoItIsNoticed) {
  Project().gravity = {0, 0};
  SceneObject* o = Make("Idle", {0, 0});
  AddBody(o);
  AddCircle(o, 0.5f);
  Listen(o);
  SceneObject* zone = Make("Zone", {10, 0});
  AddCircle(zone, 1, true);
  Steps(100);  // two seconds at rest: Box2D would have put it to sleep
  zone->transform().SetPosition({0, 0, 0});
  Steps();
  EXPECT_EQ(Count("Idle trigger-enter Zone"), 1);
}

}  // namespace
}  // namespace glow::test
