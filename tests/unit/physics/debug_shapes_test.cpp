// What the physics overlay is given to draw.
#include "engine/physics/debug_shapes.h"
#include "physics_fixture.h"

namespace glow::test {
namespace {

// Checks what CollectDebugShapes makes of a scene, and the switch that PhysicsDebugDrawOn reports.
// The collecting test takes no physics step, so its outlines have to come from the transforms and
// volume settings as they stand. The shapes are expected in the order their objects were made,
// which the indices rely on.
class DebugOverlay : public PhysicsTest {};

TEST_F(DebugOverlay, EveryVolumeOnAnActiveObjectInWorldSpaceColouredByWhatItIs) {
  SceneObject* p = Make("P", {1, 1});
  p->transform().SetAngle(90);
  p->transform().SetLocalScale({2, 2, 1});
  AddBody(p);
  AddCircle(p, 0.5f)->offset = {1, 0};
  AddBox(Make("Zone", {0, 0}), {2, 1}, true);
  AddCircle(Make("Off", {5, 0}), 1)->SetEnabled(false);
  auto* wall = Make("Wall", {0, -3})->AddComponent<EdgeVolume>();
  wall->points = {{-1, 0}, {1, 0}};
  SceneObject* hidden = Make("Hidden", {0, 0});
  AddCircle(hidden, 1);
  hidden->SetActive(false);

  auto shapes = CollectDebugShapes(scene());
  // Five volumes are made. The disabled one is still listed, in its own colour; the one on the
  // inactive object is left out.
  ASSERT_EQ(shapes.size(), 4u);
  const physics::Outline& circle = shapes[0].outline;
  EXPECT_EQ(circle.kind, physics::OutlineKind::Circle);
  // The offset (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (1,
  // 1), giving (1, 3). The radius doubles from 0.5 to 1.
  EXPECT_NEAR(circle.center.x, 1, 1e-5);
  EXPECT_NEAR(circle.center.y, 3, 1e-5);
  EXPECT_NEAR(circle.radius, 1, 1e-5);
  EXPECT_EQ(shapes[0].color, kDebugMovingColor);
  EXPECT_EQ(shapes[1].outline.kind, physics::OutlineKind::Polygon);
  EXPECT_EQ(shapes[1].outline.points.front(), (Vec2{-1, -0.5f}));
  EXPECT_EQ(shapes[1].color, kDebugTriggerColor);
  EXPECT_EQ(shapes[2].color, kDebugDisabledColor);
  EXPECT_EQ(shapes[3].outline.kind, physics::OutlineKind::Polyline);
  EXPECT_EQ(shapes[3].outline.points, (std::vector<Vec2>{{-1, -3}, {1, -3}}));
  EXPECT_EQ(shapes[3].color, kDebugFixedColor);
}

TEST_F(DebugOverlay, TheSwitchStartsFromTheOptionAndF3FlipsIt) {
  struct PressF3Once : InputSource {
    int frame = 0;
    void Poll(Input& in) override {
      if (frame++ == 0) in.KeyDown(SDLK_F3);
      else in.KeyUp(SDLK_F3);
    }
  };
  EXPECT_FALSE(PhysicsDebugDrawOn());
  world.engine.system<PhysicsSystem>()->SetDebugDraw(true);  // --debug-physics
  EXPECT_TRUE(PhysicsDebugDrawOn());
  world.engine.SetInputSource(std::make_unique<PressF3Once>());
  Steps();
  EXPECT_FALSE(PhysicsDebugDrawOn());
  Steps();
  // The second frame only releases the key, which must not flip the switch again.
  EXPECT_FALSE(PhysicsDebugDrawOn());
}

}  // namespace
}  // namespace glow::test
