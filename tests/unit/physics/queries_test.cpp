// Ray casts and overlap tests.
#include "engine/physics/queries.h"
#include "physics_fixture.h"

namespace glow::test {
namespace {

class Queries : public PhysicsTest {
 protected:
  // Along the x axis: a solid box, an ignored box, a trigger, a switched-off box, an edge
  // and a concave polygon made of several pieces.
  void SetUp() override {
    box = AddBox(Make("Box", {2, 0}), {1, 1});
    SceneObject* ignored = Make("Ignored", {3.5f, 0});
    ignored->SetLayer(Project().LayerIndex("IgnoreRaycast"));
    AddBox(ignored, {0.5f, 0.5f});
    trigger = AddCircle(Make("Trigger", {5, 0}), 0.5f, true);
    AddBox(Make("Off", {6.5f, 0}), {0.5f, 0.5f})->SetEnabled(false);
    edge = Make("Edge", {8, 0})->AddComponent<EdgeVolume>();
    edge->points = {{0, -1}, {0, 1}};
    polygon = Make("L", {11, 0})->AddComponent<PolygonVolume>();
    polygon->points = {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}};
    Steps();
  }
  BoxVolume* box = nullptr;
  CircleVolume* trigger = nullptr;
  EdgeVolume* edge = nullptr;
  PolygonVolume* polygon = nullptr;
};

TEST_F(Queries, ARayHitsEveryVolumeOnItsWayNearestFirstOncePerVolume) {
  auto hits = RayCastAll({0, -0.2f}, {1, 0}, 20);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].volume, box);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4);
  EXPECT_FALSE(hits[0].isTrigger);
  EXPECT_EQ(hits[1].volume, trigger);
  EXPECT_TRUE(hits[1].isTrigger);
  EXPECT_EQ(hits[1].object->name(), "Trigger");
  EXPECT_EQ(hits[2].volume, edge);
  EXPECT_NEAR(hits[2].distance, 8, 1e-4);
  EXPECT_EQ(hits[3].volume, polygon);
  EXPECT_NEAR(hits[3].distance, 10, 1e-4);
}

TEST_F(Queries, LengthDirectionLayersAndAStartInsideShapeWhatIsHit) {
  EXPECT_EQ(RayCastAll({0, 0}, {1, 0}, 1).size(), 0u);               // too short
  EXPECT_EQ(RayCastAll({0, 0}, {-1, 0}, 20).size(), 0u);             // nothing that way
  EXPECT_NEAR(RayCastAll({0, 0}, {2, 0}, 20).front().distance, 1.5f, 1e-4);  // any length of direction
  auto inside = RayCastAll({2, 0}, {1, 0}, 20);
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside.front().volume, box);
  EXPECT_EQ(inside.front().distance, 0);
  auto still = RayCastAll({2, 0}, {0, 0}, 20);
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still.front().volume, box);
  auto all = RayCastAll({0, 0}, {1, 0}, 20, ~0u);
  EXPECT_EQ(all.size(), 5u);  // the IgnoreRaycast layer, asked for by name
  EXPECT_EQ(all[1].object->name(), "Ignored");
  const uint32_t onlyDefault = 1u << 0;
  trigger->object()->SetLayer(Project().LayerIndex("Follower"));
  EXPECT_EQ(RayCastAll({0, 0}, {1, 0}, 20, onlyDefault).size(), 3u);
}

// The "is the way clear" question answers as a look through RayCastAll's list would, and stops
// at the first hit it is asked about.
TEST_F(Queries, AnyHitAnswersAsTheFullListWouldAndStopsEarly) {
  auto named = [](const char* name) { return [name](const RayHit& h) { return h.object->name() == name; }; };
  const struct {
    Vec2 origin, direction;
    float distance;
    const char* blocker;
    bool blocked;
  } cases[] = {
      {{0, 0}, {1, 0}, 20, "L", true},        // behind everything else
      {{0, 0}, {1, 0}, 9.5f, "L", false},     // too short to reach it
      {{0, 0}, {1, 0}, 20, "Off", false},     // switched off
      {{0, 0}, {1, 0}, 20, "Ignored", false}, // on the IgnoreRaycast layer
      {{2, 0}, {0, 0}, 20, "Box", true},      // starting inside, no direction
      {{0, 0}, {-1, 0}, 20, "Box", false},    // the other way
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RayCastAny(c.origin, c.direction, c.distance, named(c.blocker)), c.blocked) << c.blocker;
    bool listed = false;
    for (const RayHit& h : RayCastAll(c.origin, c.direction, c.distance)) listed |= named(c.blocker)(h);
    EXPECT_EQ(listed, c.blocked) << c.blocker;
  }
  int asked = 0;
  EXPECT_TRUE(RayCastAny({0, -0.2f}, {1, 0}, 20, [&](const RayHit&) { return ++asked > 0; }));
  EXPECT_EQ(asked, 1);
}

TEST_F(Queries, OverlapsFindTheVolumesThatContainOrTouch) {
  SceneObject* cover = Make("Cover", {2, 0});
  CircleVolume* big = AddCircle(cover, 1, true);
  Steps();
  EXPECT_EQ(OverlapPoint({2.2f, 0}), (std::vector<Volume*>{box, big}));
  EXPECT_TRUE(OverlapPoint({8, 0}).empty());  // an edge has no inside
  EXPECT_EQ(OverlapCircle({8.3f, 0}, 0.5f), (std::vector<Volume*>{edge}));
  EXPECT_EQ(OverlapCircle({11.5f, 0.5f}, 0.1f), (std::vector<Volume*>{}));  // in the notch of the L
  EXPECT_EQ(OverlapCircle({11.5f, 0.5f}, 0.6f), (std::vector<Volume*>{polygon}));
}

}  // namespace
}  // namespace glow::test
