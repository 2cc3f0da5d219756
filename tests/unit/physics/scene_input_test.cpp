// Physics from scene files, and what bad values do, from a file or from code.
#include <gmock/gmock.h>

#include "engine/physics/queries.h"
#include "engine/base/log.h"
#include "engine/scene/scene_loader.h"
#include "physics_fixture.h"

namespace glow::test {
namespace {

using ::testing::HasSubstr;

// Feeds physics components good and bad values, both as scene text and as fields set in code, and
// checks that the two routes answer bad ones differently. A bad value in a file refuses the whole
// scene: the loader returns no scene and one message. A bad value set in code is met while the
// world steps: it is logged once, whatever is usable carries on, and a later correction is picked
// up. Results are read with point and ray queries after stepping.
class SceneInput : public PhysicsTest {};

// Each case becomes the only component of an object called Thing, so exactly one error is due, and
// it has to carry the file, the object, the field and the reason.
TEST_F(SceneInput, BadShapesAndSettingsAreSceneErrorsNamingTheObjectAndField) {
  struct Case {
    const char* component;
    const char* field;
    const char* says;
  };
  const Case cases[] = {
      {R"({"type": "PolygonVolume", "points": [[0, 0], [1, 0]]})", "points", "at least 3 points, got 2"},
      {R"({"type": "PolygonVolume", "points": [[0, 0], [1, 1], [2, 2]]})", "points", "enclose no area"},
      {R"({"type": "EdgeVolume", "points": [[0, 0], [1, 0], [1, 0]]})", "points", "points 1 and 2 are at the same place"},
      {R"({"type": "EdgeVolume", "points": [[0, 0]]})", "points", "at least 2 points, got 1"},
      {R"({"type": "CircleVolume", "radius": -1})", "radius", "radius must be 0 or more, got -1"},
      {R"({"type": "BoxVolume", "size": [1, -2]})", "size", "must not be negative"},
      {R"({"type": "CircleVolume", "bounciness": -0.5})", "bounciness", "must be 0 or more"},
      {R"({"type": "Body", "mass": 0})", "mass", "mass must be more than 0"},
      {R"({"type": "Body", "linearDrag": -1})", "linearDrag", "drag must be 0 or more"},
      {R"({"type": "Body", "bodyType": "Floating"})", "bodyType", R"("Dynamic", "Kinematic" or "Static")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    auto r = LoadSceneFromText(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}",
                               "level.json", "Level");
    EXPECT_EQ(r.scene, nullptr);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_THAT(r.errors[0], HasSubstr("level.json: object 'Thing'"));
    EXPECT_THAT(r.errors[0], HasSubstr(std::string("field '") + c.field + "'"));
    EXPECT_THAT(r.errors[0], HasSubstr(c.says));
  }
}

TEST_F(SceneInput, ASceneFileBuildsBodiesAndVolumesByName) {
  auto r = LoadSceneFromText(R"({"objects": [
    {"name": "Mover", "position": [-3, 0], "components": [
      {"type": "Body", "bodyType": "Kinematic", "mass": 2, "linearDrag": 0.5, "angularDrag": 1,
       "gravityScale": 0, "fixedRotation": true, "canSleep": true},
      {"type": "CircleVolume", "radius": 0.5, "isTrigger": true, "offset": [0, 1], "friction": 0.1, "bounciness": 0.5}]},
    {"name": "Wall", "components": [
      {"type": "EdgeVolume", "points": [[0, -1], [0, 1]]},
      {"type": "PolygonVolume", "points": [[1, -1], [2, -1], [2, 1]]},
      {"type": "BoxVolume", "size": [0.5, 0.5], "offset": [0, 3]}]}]})",
                             "level.json", "Level");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  world.engine.SetScene(std::move(r.scene));
  scene().EndBuild();
  Body* body = scene().Find("Mover")->GetComponent<Body>();
  EXPECT_EQ(body->settings(), (BodySettings{BodyType::Kinematic, 2, 0.5f, 1, 0, true, true}));
  body->SetVelocity({1, 0});
  Steps(50);
  auto* circle = scene().Find("Mover")->GetComponent<CircleVolume>();
  // Fifty steps are one second, so Mover has gone from x -3 to about -2, and the offset of [0, 1]
  // puts the circle's centre near (-2, 1).
  EXPECT_EQ(OverlapPoint({-2, 1}), (std::vector<Volume*>{circle}));
  // From x -1 the ray meets the edge at x 0, then the polygon's side from (1, -1) to (2, 1), which
  // crosses y 0 at x 1.5. Hits come nearest first, and the box at y 3 is missed.
  auto hits = RayCastAll({-1, 0}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "Wall");
  EXPECT_NEAR(hits[0].distance, 1, 1e-4);
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4);  // the polygon's slanted side
  EXPECT_EQ(OverlapPoint({0, 3}).size(), 1u);
}

TEST_F(SceneInput, BadValuesFromCodeAreLoggedOnceAndMadeSafe) {
  CircleVolume* blob = AddCircle(Make("Blob", {0, 0}), -1);
  auto* shard = Make("Shard", {5, 0})->AddComponent<PolygonVolume>();
  shard->points = {{0, 0}, {1, 0}};
  auto* fence = Make("Fence", {10, 0})->AddComponent<EdgeVolume>();
  fence->points = {{0, -1}, {0, -1}, {0, 1}};
  Body* rock = AddBody(Make("Rock", {20, 0}));
  rock->mass = -1;
  // Several steps, so that a message repeated on each step would show up as extra lines.
  Steps(5);
  std::vector<std::string> lines;
  for (auto& e : ErrorLines()) lines.push_back(e.text);
  // The match is exact in number but not in order: four lines, one for each bad component.
  EXPECT_THAT(lines, ::testing::UnorderedElementsAre(
                         HasSubstr("'Blob': CircleVolume: radius must be 0 or more, got -1; using 0"),
                         HasSubstr("'Shard': PolygonVolume: a polygon needs at least 3 points, got 2"),
                         HasSubstr("'Fence': EdgeVolume: points 0 and 1 are at the same place"),
                         HasSubstr("'Rock': Body: mass must be more than 0, got -1")));
  EXPECT_EQ(OverlapPoint({0, 0}), (std::vector<Volume*>{blob}));  // a circle of radius 0 is a point
  EXPECT_TRUE(OverlapPoint({5.5f, 0}).empty());
  // Only the segment from (0, -1) to (0, 1) has any length, and with the object at x 10 the ray
  // crosses it after 1 unit.
  auto hits = RayCastAll({9, 0}, {1, 0}, 5);
  ASSERT_EQ(hits.size(), 1u);  // the rest of the fence still stands
  EXPECT_EQ(hits[0].volume, fence);
  shard->points.push_back({1, 1});  // mended
  Steps();
  // The third point makes a triangle, and (5.8, 0.2) is (0.8, 0.2) in Shard's own space, just
  // under its diagonal.
  EXPECT_EQ(OverlapPoint({5.8f, 0.2f}), (std::vector<Volume*>{shard}));
}

}  // namespace
}  // namespace glow::test
