// Ribbons, lines and trails: meshes built along points.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/ribbon.h"
#include "render_fixture.h"

namespace glow::test {
namespace {

RibbonPoint P(float x, float y) { return {{x, y, 0}, 0.2f, Color{}}; }

TEST(Ribbon, KeepsItsWidthThroughCornersAndClosesLoops) {
  Mesh m;
  // An L: along x, then up. The corner's two vertices lie on the mitre, sqrt(2) * half width out.
  BuildRibbon({P(0, 0), P(2, 0), P(2, 2)}, false, m);
  ASSERT_EQ(m.vertices().size(), 6u);
  EXPECT_EQ(m.triangles().size(), 12u);
  EXPECT_NEAR(Distance(m.vertices()[2], m.vertices()[3]), 0.2f * std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(m.vertices()[0].y, 0.1f, 1e-5f);  // square ends
  EXPECT_NEAR(m.vertices()[1].y, -0.1f, 1e-5f);
  Mesh loop;
  BuildRibbon({P(0, 0), P(1, 0), P(1, 1), P(0, 1)}, true, loop);
  EXPECT_EQ(loop.triangles().size(), 4u * 6);
  Mesh none;
  BuildRibbon({P(0, 0)}, false, none);
  EXPECT_TRUE(none.empty());
}

using Lines = RenderTest;

TEST_F(Lines, ALineRendererDrawsThroughItsPoints) {
  MakeCamera();
  auto* line = world->Make("Line")->AddComponent<LineRenderer>();
  line->positions = {{-4, 0, 0}, {4, 0, 0}};
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = {1, 1, 0, 1};
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 - 60, 90), {1, 1, 0, 1}));
  EXPECT_TRUE(Near(Pixel(160, 90 + 8), kBackground));
  line->positions[1] = {4, 4, 0};  // changed points are picked up
  world->Step();
  EXPECT_TRUE(Near(Pixel(160, 90 + 36), {1, 1, 0, 1}));  // (0, 2) is on the new line
}

TEST_F(Lines, ATrailFollowsItsObjectAndFadesOut) {
  auto* trail = world->Make("Trail")->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  for (int i = 0; i < 60; ++i) {  // a second at 6 units a second
    trail->transform().SetPosition({i * 0.1f, 0, 0});
    world->Step();
  }
  EXPECT_GT(trail->pointCount(), 10);
  Bounds b = trail->bounds();
  EXPECT_NEAR(b.max().x, 5.9f, 0.15f);
  EXPECT_GT(b.min().x, 2.7f);  // what is older than half a second has gone
  // Standing still, it shrinks away.
  world->StepSeconds(1);
  EXPECT_LE(trail->pointCount(), 1);
}

}  // namespace
}  // namespace glow::test
