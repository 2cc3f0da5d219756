// The 16:9 band on every screen shape, its seams, and following a change of screen.
#include <gtest/gtest.h>

#include "engine/base/project.h"
#include "game/camera/camera_bars.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

using Seams = CameraBars::Seams;

// Tests the band in two stages: the layout worked out from a screen size alone, then the component
// that applies it to the main camera's rect and draws the seams as a mesh seen by a second camera.
// Viewports are fractions of the screen, so 1024x768 gives (4/3) / (16/9) = 0.75 of the height and
// leaves 0.125 above and below.
TEST(CameraBarsLayout, KeepsTheGameViewAtSixteenByNine) {
  struct Case {
    glow::Vec2 screen;
    glow::Rect viewport;
    Seams seams;
  };
  // The band's share of a 21:9 width is 16/21, about 0.762, which leaves 0.119 at either side.
  const float wide = (16.0f / 9) / (21.0f / 9);
  const Case cases[] = {
      {{1280, 720}, {0, 0, 1, 1}, Seams::None},
      {{1920 * 0.991f, 1080}, {0, 0, 1, 1}, Seams::None},  // within 1 %
      {{1920 * 1.009f, 1080}, {0, 0, 1, 1}, Seams::None},
      {{1024, 768}, {0, 0.125f, 1, 0.75f}, Seams::Horizontal},  // 4:3
      {{2520, 1080}, {(1 - wide) / 2, 0, wide, 1}, Seams::Vertical},  // 21:9
      {{720, 1280}, {0, (1 - 0.31640625f) / 2, 1, 0.31640625f}, Seams::Horizontal},  // a phone held upright
  };
  for (const Case& c : cases) {
    const CameraBars::Layout l = CameraBars::LayoutFor(c.screen);
    EXPECT_EQ(l.seams, c.seams) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(l.viewport.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(l.viewport.y, c.viewport.y, 1e-5f);
    EXPECT_NEAR(l.viewport.width, c.viewport.width, 1e-5f);
    EXPECT_NEAR(l.viewport.height, c.viewport.height, 1e-5f);
  }
}

// The bars object carries its own camera beside the seam mesh, while mainCam points at the world's
// camera, whose rect is the one that gets narrowed.
class CameraBarsTest : public ::testing::Test {
 protected:
  CameraBarsTest() {
    glow::SceneObject* o = world.Make("Bars");
    o->transform().SetPosition({0, 0, -60});
    barsCamera = o->AddComponent<glow::Camera>();
    seams = o->AddComponent<glow::MeshRenderer>();
    bars = o->AddComponent<CameraBars>();
    bars->mainCam = world.camera;
  }
  // The project settings are shared by the whole test program, so a size left behind would change
  // the screen for later tests.
  ~CameraBarsTest() override { glow::Project().referenceResolution = saved; }
  // Without a window the screen is the project's reference resolution.
  void Screen(float w, float h) { glow::Project().referenceResolution = {w, h}; }

  // Declared before world, so it is read before the world is built and before a test can call
  // Screen.
  glow::Vec2 saved = glow::Project().referenceResolution;
  LevelWorld world;
  glow::Camera* barsCamera;
  glow::MeshRenderer* seams;
  CameraBars* bars;
};

TEST_F(CameraBarsTest, ANarrowScreenGetsTwoSeamsAlongTheBandAndAWindowChangeIsFollowed) {
  Screen(1024, 768);
  world.Step();
  EXPECT_EQ(world.camera->rect, (glow::Rect{0, 0.125f, 1, 0.75f}));
  ASSERT_TRUE(seams->enabled());
  ASSERT_EQ(seams->mesh.vertices().size(), 8u);
  // Two quads of four vertices each; the second repeats the first one's pattern with 4 added.
  EXPECT_EQ(seams->mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(seams->mesh.colors(), std::vector<glow::Color>(8, bars->borderColor));
  // Each seam sits on a band edge: 0.003 of the screen over the bar, 0.001 over the band.
  const auto at = [&](int i) { return barsCamera->WorldToViewportPoint(seams->transform().TransformPoint(seams->mesh.vertices()[i])); };
  // The lower band edge is at 0.125: 0.125 - 0.003 = 0.122 outside and 0.125 + 0.001 = 0.126
  // inside. The upper seam mirrors this from 0.875, which puts vertex 6 at 0.878.
  EXPECT_NEAR(at(0).y, 0.122f, 1e-4f);
  EXPECT_NEAR(at(3).y, 0.126f, 1e-4f);
  EXPECT_NEAR(at(6).y, 0.878f, 1e-4f);
  EXPECT_NEAR(at(0).z, barsCamera->nearClipPlane + 0.05f, 1e-4f) << "just beyond the own camera's near plane";

  Screen(1280, 720);
  world.StepSeconds(0.5f);
  EXPECT_EQ(world.camera->rect.height, 0.75f) << "checked once a second";
  // 0.5 + 0.6 = 1.1 s since the change, past the next check.
  world.StepSeconds(0.6f);
  EXPECT_EQ(world.camera->rect, (glow::Rect{0, 0, 1, 1}));
  EXPECT_FALSE(seams->enabled()) << "a 16:9 screen has no seams";
  EXPECT_TRUE(seams->mesh.vertices().empty());
}

}  // namespace
}  // namespace level_test
