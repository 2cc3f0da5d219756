// Transforms and bodies follow each other.
#include <box2d/box2d.h>

#include <numbers>

#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"
#include "physics_fixture.h"

namespace glow::test {
namespace {

class Sync : public PhysicsTest {
 protected:
  bool Finds(Vec2 p, const Volume* v) {
    auto found = OverlapPoint(p);
    return std::find(found.begin(), found.end(), v) != found.end();
  }
};

TEST_F(Sync, ASteppedBodyMovesItsObjectAndLeavesDepthAndScaleAlone) {
  SceneObject* o = Make("Ball", {0, 0});
  o->transform().SetLocalPosition({0, 0, 5});
  o->transform().SetLocalScale({2, 3, 1});
  Body* b = AddBody(o);
  b->angularDrag = 0;
  AddCircle(o, 0.5f);
  b->SetVelocity({3, 0});
  b->SetAngularVelocity(90);
  Steps(50);  // one second
  const Transform& t = o->transform();
  EXPECT_NEAR(t.position().x, 3, 1e-3);
  EXPECT_NEAR(t.angle(), 90, 0.01);
  EXPECT_EQ(t.position().z, 5);
  EXPECT_EQ(t.localScale(), (Vec3{2, 3, 1}));
}

// Followers and the creature face their way by turning their transform nearly every step.
// A body that cannot turn and is all circles about its centre is not moved in Box2D for that
// (it would look at all its contacts again), until a shape that a turn does change comes.
TEST_F(Sync, TurningABodyThatATurnCannotChangeLeavesBox2DAloneUntilItsShapeCares) {
  SceneObject* o = Make("Follower", {0, 0});
  Body* b = AddBody(o);
  b->fixedRotation = true;
  b->gravityScale = 0;
  CircleVolume* round = AddCircle(o, 0.5f);
  Steps();
  b2Body* b2 = PhysicsWorld::Box2DBodyOf(*round);
  o->transform().SetAngle(90);
  Steps();
  EXPECT_NEAR(o->transform().angle(), 90, 1e-3);  // the heading stays as the script set it
  EXPECT_EQ(b2->GetAngle(), 0);
  BoxVolume* nose = AddBox(Make("Nose", {0, 1}, o), {0.2f, 0.2f});
  Steps();
  EXPECT_NEAR(b2->GetAngle(), std::numbers::pi_v<float> / 2, 1e-4);
  EXPECT_NEAR(o->transform().angle(), 90, 1e-3);
  EXPECT_TRUE(Finds({0, 1}, nose));
}

TEST_F(Sync, MovingTheTransformMovesTheBodyWhichKeepsItsVelocity) {
  SceneObject* o = Make("Ball", {0, 0});
  Body* b = AddBody(o);
  CircleVolume* v = AddCircle(o, 0.5f);
  b->SetVelocity({1, 0});
  Steps();
  o->transform().SetPosition({10, 5, 0});
  o->transform().SetAngle(45);
  Steps();
  EXPECT_NEAR(o->transform().position().x, 10.02f, 1e-4);
  EXPECT_NEAR(o->transform().angle(), 45, 1e-3);
  EXPECT_TRUE(Finds({10, 5}, v));
  EXPECT_FALSE(Finds({0, 0}, v));
  EXPECT_EQ(b->velocity(), (Vec2{1, 0}));
}

TEST_F(Sync, VolumesOnChildrenRideOnTheBodyWhereverTheChildSits) {
  SceneObject* player = Make("Player", {0, 0});
  Body* body = AddBody(player, BodyType::Kinematic);
  SceneObject* arm = Make("Arm", {1, 0}, player);
  CircleVolume* hand = AddCircle(arm, 0.25f);
  Steps();
  EXPECT_EQ(hand->attachedBody(), body);
  EXPECT_TRUE(Finds({1, 0}, hand));
  player->transform().SetAngle(90);
  player->transform().SetLocalScale({2, 2, 1});
  Steps();
  EXPECT_TRUE(Finds({0, 2}, hand));
  EXPECT_TRUE(Finds({0, 2.45f}, hand));  // the radius grew with the scale too
  arm->transform().SetLocalPosition({0, 1, 0});  // the child moves on its body: the shape is remade
  body->SetVelocity({1, 0});
  Steps();
  EXPECT_TRUE(Finds({-2 + 0.02f, 0}, hand));
}

TEST_F(Sync, AVolumeWithoutABodyFollowsItsObject) {
  SceneObject* door = Make("Door", {0, 0});
  BoxVolume* v = AddBox(door, {1, 1});
  Steps();
  EXPECT_EQ(v->attachedBody(), nullptr);
  door->transform().SetPosition({4, 0, 0});
  Steps();
  EXPECT_TRUE(Finds({4, 0}, v));
  EXPECT_FALSE(Finds({0, 0}, v));
}

TEST_F(Sync, VolumesChangeHandsAsBodiesComeAndGoAndObjectsMove) {
  SceneObject* root = Make("Root", {0, 0});
  SceneObject* child = Make("Child", {2, 0}, root);
  CircleVolume* v = AddCircle(child, 0.5f);
  Steps();
  EXPECT_EQ(v->attachedBody(), nullptr);
  Body* body = AddBody(root);
  EXPECT_EQ(v->attachedBody(), body);
  body->SetVelocity({1, 0});
  Steps(10);
  EXPECT_TRUE(Finds({2.2f, 0}, v));
  body->SetEnabled(false);  // back to a fixed body where the child is now
  EXPECT_EQ(v->attachedBody(), nullptr);
  Steps();
  EXPECT_TRUE(Finds({2.2f, 0}, v));
  body->SetEnabled(true);
  EXPECT_EQ(body->velocity(), (Vec2{1, 0}));  // kept while it was out
  SceneObject* other = Make("Other", {-5, 0});
  Body* otherBody = AddBody(other, BodyType::Static);
  child->transform().SetParent(&other->transform());
  Steps();
  EXPECT_EQ(v->attachedBody(), otherBody);
}

TEST_F(Sync, AnInactiveBodyKeepsItsVelocityForWhenItComesBack) {
  SceneObject* o = Make("Ball", {0, 0});
  Body* b = AddBody(o);
  AddCircle(o, 0.5f);
  b->angularDrag = 0;
  b->SetVelocity({2, 1});
  b->SetAngularVelocity(30);
  o->SetActive(false);
  EXPECT_EQ(b->velocity(), (Vec2{2, 1}));
  Steps(5);
  o->SetActive(true);
  Steps();
  EXPECT_NEAR(o->transform().position().x, 0.04f, 1e-5);
  EXPECT_NEAR(b->angularVelocity(), 30, 1e-3);
}

TEST_F(Sync, AChildBodyWrittenBackAfterItsParentKeepsItsOwnPlace) {
  SceneObject* parent = Make("Parent", {0, 0});
  SceneObject* child = Make("Child", {0, 3}, parent);
  Body* cb = AddBody(child, BodyType::Kinematic);  // made first, written back second
  Body* pb = AddBody(parent, BodyType::Kinematic);
  pb->SetVelocity({1, 0});
  cb->SetVelocity({0, 1});
  Steps(10);
  EXPECT_NEAR(parent->transform().position().x, 0.2f, 1e-5);
  EXPECT_NEAR(child->transform().position().x, 0, 1e-5);  // simulated on its own
  EXPECT_NEAR(child->transform().position().y, 3.2f, 1e-5);
}

}  // namespace
}  // namespace glow::test
