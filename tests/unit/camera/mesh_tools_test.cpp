// Planes built from a size and segments, and volumes given the outline of a mesh.
#include <gtest/gtest.h>

#include "engine/physics/box_volume.h"
#include "game/camera/collider_creator.h"
#include "game/camera/create_plane_script.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

using Anchor = CreatePlaneScript::AnchorPoint;
using Orientation = CreatePlaneScript::Orientation;

// Pins down the vertex order first, because the collider tests depend on it: vertices run left to
// right from the bottom row up, so the first ones form the lower edge. In this grid 3 by 2
// segments give 4 x 3 = 12 vertices and 3 x 2 x 2 = 12 triangles, and a column is 6 / 3 = 2 wide.
TEST(CreatePlaneScriptTest, AGridOfSegmentsRowByRowFromTheBottom) {
  glow::Mesh m;
  CreatePlaneScript::BuildPlane(m, 3, 2, 6, 4, Orientation::Vertical, Anchor::Center);
  EXPECT_EQ(m.vertices().size(), 12u);
  EXPECT_EQ(m.triangles().size(), 12u * 3);
  EXPECT_EQ(m.vertices()[0], (glow::Vec3{-3, -2, 0}));
  EXPECT_EQ(m.vertices()[1], (glow::Vec3{-1, -2, 0}));
  EXPECT_EQ(m.vertices()[11], (glow::Vec3{3, 2, 0}));
  // A row holds 4 vertices, so vertex 5 is the second of the second row: one third across and half
  // way up.
  EXPECT_EQ(m.uvs()[5], (glow::Vec2{1.0f / 3, 0.5f}));
  EXPECT_EQ((std::vector<int>(m.triangles().begin(), m.triangles().begin() + 6)), (std::vector<int>{0, 4, 1, 4, 5, 1}));

  // The anchor names the point of the plane that sits on the object; lying flat it runs in depth.
  const std::pair<Anchor, glow::Vec3> anchors[] = {{Anchor::TopLeft, {0, -4, 0}},   {Anchor::BottomRight, {-6, 0, 0}},
                                                   {Anchor::LeftHalf, {0, -2, 0}},   {Anchor::TopHalf, {-3, -4, 0}}};
  // Vertex 0 is the bottom left corner, so a top left anchor puts it 4 below the object and a
  // bottom right one 6 to its left.
  for (const auto& [anchor, first] : anchors) {
    CreatePlaneScript::BuildPlane(m, 3, 2, 6, 4, Orientation::Vertical, anchor);
    EXPECT_EQ(m.vertices()[0], first) << static_cast<int>(anchor);
  }
  CreatePlaneScript::BuildPlane(m, 1, 1, 2, 2, Orientation::Horizontal, Anchor::Center);
  EXPECT_EQ(m.vertices()[3], (glow::Vec3{1, 0, 1}));
}

TEST(CreatePlaneScriptTest, SegmentsAreKeptInRangeAndTheColliderCoversThePlane) {
  LevelWorld world;
  glow::SceneObject* o = world.Make("Water");
  auto* plane = o->AddComponent<CreatePlaneScript>();
  plane->widthSegments = 300;
  plane->lengthSegments = 0;
  plane->width = 8;
  plane->length = 2;
  plane->orientation = Orientation::Vertical;
  plane->anchor = Anchor::TopHalf;
  plane->addCollider = true;
  world.Step();
  EXPECT_EQ(plane->widthSegments, 254);
  EXPECT_EQ(plane->lengthSegments, 1);
  auto* mesh = o->GetComponent<glow::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  // 254 + 1 columns by 1 + 1 rows, counted after the limits have been applied.
  EXPECT_EQ(mesh->mesh.vertices().size(), 255u * 2);
  EXPECT_EQ(mesh->mesh.name, "Water");
  auto* box = o->GetComponent<glow::BoxVolume>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, (glow::Vec2{8, 2}));
  // The box is centred on the plane, which is half the length of 2 below the object.
  EXPECT_EQ(box->offset, (glow::Vec2{0, -1})) << "hanging below its top edge";
}

TEST(ColliderCreatorTest, TakesHalfOrAllOfTheMeshOutline) {
  std::vector<glow::Vec3> v;
  // Each x is the index of its vertex, so the x values show which vertices were taken.
  for (int i = 0; i < 8; ++i) v.push_back({static_cast<float>(i), static_cast<float>(i % 2), 0});
  const auto xs = [](const std::vector<glow::Vec2>& points) {
    std::vector<float> out;
    for (glow::Vec2 p : points) out.push_back(p.x);
    return out;
  };
  // The second flag asks for a half instead of everything, the first for the later half, and the
  // third repeats the first point at the end to close the line.
  EXPECT_EQ(xs(ColliderCreator::Outline(v, false, true, false)), (std::vector<float>{0, 1, 2, 3}));
  EXPECT_EQ(xs(ColliderCreator::Outline(v, true, true, false)), (std::vector<float>{4, 5, 6, 7}));
  EXPECT_EQ(xs(ColliderCreator::Outline(v, false, false, false)), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(xs(ColliderCreator::Outline(v, false, true, true)), (std::vector<float>{0, 1, 2, 3, 0}));
  // With no points there is no first one to repeat, even when closing is asked for.
  EXPECT_TRUE(ColliderCreator::Outline({}, false, true, true).empty());
}

TEST(ColliderCreatorTest, APlanesLowerEdgeBecomesItsSolidEdgeOnce) {
  LevelWorld world;
  glow::SceneObject* o = world.Make("Ledge");
  auto* plane = o->AddComponent<CreatePlaneScript>();
  plane->widthSegments = 4;
  plane->width = 4;
  plane->orientation = Orientation::Vertical;
  auto* creator = o->AddComponent<ColliderCreator>();
  auto* edge = o->AddComponent<glow::EdgeVolume>();
  // The plane fills this same renderer in the step below, and the creator must read it only after
  // that.
  creator->mesh = o->AddComponent<glow::MeshRenderer>();
  creator->edgeCollider = edge;
  creator->close = false;
  creator->create = true;
  world.Step();
  // The flag is a request and is cleared once it has been carried out.
  EXPECT_FALSE(creator->create);
  // Four segments give 5 vertices in the lower row, from x -2 to 2, half a unit below the centre.
  ASSERT_EQ(edge->points.size(), 5u);
  EXPECT_EQ(edge->points.front(), (glow::Vec2{-2, -0.5f}));
  EXPECT_EQ(edge->points.back(), (glow::Vec2{2, -0.5f}));
}

}  // namespace
}  // namespace level_test
