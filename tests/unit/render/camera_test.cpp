// Camera conversions and the view volume, in both projections.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace glow::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float e = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, e);
  EXPECT_NEAR(a.y, b.y, e);
  EXPECT_NEAR(a.z, b.z, e);
}

using CameraTest = RenderTest;

TEST_F(CameraTest, OrthographicMapsTheViewOntoTheViewport) {
  Camera* cam = MakeCamera();
  cam->transform().SetPosition({2, 1, -10});
  // Size 5 on a 16:9 screen: the view spans 10 units high, 17.78 wide, centred on (2, 1).
  ExpectNear(cam->WorldToScreenPoint({2, 1, 0}), {160, 90, 10});
  ExpectNear(cam->WorldToScreenPoint({2, 6, 0}), {160, 180, 10});
  ExpectNear(cam->WorldToScreenPoint({2 - 80.0f / 9, -4, 3}), {0, 0, 13});
  ExpectNear(cam->WorldToViewportPoint({2 + 80.0f / 9, 6, 0}), {1, 1, 10});
  // Depth does not change where a point lands.
  ExpectNear(cam->WorldToScreenPoint({3, 2, 50}), {178, 108, 60});
}

// A minimum width only widens a view narrower than it, keeping the centre and the aspect.
TEST_F(CameraTest, AMinimumWidthWidensOnlyNarrowViews) {
  Camera* cam = MakeCamera();
  cam->minWidth = 12;  // the 16:9 view is 17.78 wide already
  ExpectNear(cam->WorldToViewportPoint({80.0f / 9, 5, 0}), {1, 1, 10});
  cam->minWidth = 24;
  ExpectNear(cam->WorldToViewportPoint({12, 6.75f, 0}), {1, 1, 10});
  ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
  cam->rect = {0, 0, 0.25f, 1};  // a quarter of the screen: 4:9, and the same 24 units across
  ExpectNear(cam->WorldToViewportPoint({12, 0, 0}), {1, 0.5f, 10});
}

TEST_F(CameraTest, ConversionsRoundTripInBothProjections) {
  for (bool ortho : {true, false}) {
    Camera* cam = MakeCamera(ortho ? "Ortho" : "Perspective", ortho);
    cam->fieldOfView = 50;
    cam->transform().SetPosition({-3, 4, -12});
    cam->transform().SetRotation(Quat::Euler(10, -15, 20));
    cam->rect = {0.1f, 0.2f, 0.6f, 0.7f};
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{-3, 4, 5}, Vec3{1.5f, -2, 8}, Vec3{-6, 7, 30}}) {
      SCOPED_TRACE(::testing::Message() << (ortho ? "orthographic" : "perspective") << " " << w.x << "," << w.y << "," << w.z);
      ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, 2e-3f);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w, 2e-3f);
      Vec3 s = cam->WorldToScreenPoint(w);
      ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(s)), s);
      // The ray through the point's screen position passes through the point.
      Ray ray = cam->ScreenPointToRay(s.xy());
      Vec3 toPoint = w - ray.origin;
      Vec3 along = ray.direction * Dot(toPoint, ray.direction);
      EXPECT_LT(Distance(along, toPoint), 5e-3f);
      EXPECT_NEAR(ray.direction.Length(), 1, 1e-4f);
    }
    cam->object()->SetActive(false);
  }
}

TEST_F(CameraTest, PerspectiveShrinksWithDistanceAndStartsRaysOnTheNearPlane) {
  Camera* cam = MakeCamera("Camera", false);
  cam->fieldOfView = 90;  // tan(45) = 1: at depth d the view is 2d high
  ExpectNear(cam->WorldToViewportPoint({0, 10, 0}), {0.5f, 1, 10});
  ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 0.75f, 20});
  Ray ray = cam->ScreenPointToRay({160, 90});
  ExpectNear(ray.origin, {0, 0, -10 + cam->nearClipPlane});
  ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, ViewportBandsUseTheirOwnShapeAndScreenPart) {
  // A 4:3 band of a 16:9 screen: letterboxed left and right.
  Camera* cam = MakeCamera();
  cam->rect = {0.125f, 0, 0.75f, 1};
  CameraView v = cam->view();
  EXPECT_EQ(v.pixels, (Rect{40, 0, 240, 180}));
  EXPECT_NEAR(v.aspect, 240.0f / 180, 1e-5f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {160, 90, 10});
  ExpectNear(cam->ScreenToViewportPoint({40, 0, 0}), {0, 0, 0});
  ExpectNear(cam->ScreenToViewportPoint({280, 180, 0}), {1, 1, 0});
  // Half the band's width in world units is size * aspect.
  ExpectNear(cam->WorldToScreenPoint({5 * 240.0f / 180, 0, 0}), {280, 90, 10});
  // A rect reaching off the screen is kept on it.
  cam->rect = {0.5f, 0.5f, 1, 1};
  EXPECT_EQ(cam->pixelRect(), (Rect{160, 90, 160, 90}));
}

struct BoxCase {
  const char* what;
  Bounds box;
  bool seen;
};

TEST_F(CameraTest, OrthographicViewVolumeKeepsBoxesInsideAndTouching) {
  Camera* cam = MakeCamera();  // x in +-8.89, y in +-5, z from -9.7 to 990
  cam->farClipPlane = 100;
  const float hw = 5 * 16.0f / 9;
  const BoxCase cases[] = {
      {"at the centre", {{0, 0, 0}, {1, 1, 0}}, true},
      {"crossing the right edge", {{hw + 0.5f, 0, 0}, {1, 1, 0}}, true},
      {"touching the right edge", {{hw + 1, 0, 0}, {1, 1, 0}}, true},
      {"just past the right edge", {{hw + 1.01f, 0, 0}, {1, 1, 0}}, false},
      {"just past the left edge", {{-hw - 1.01f, 0, 0}, {1, 1, 0}}, false},
      {"just above the top", {{0, 6.01f, 0}, {1, 1, 0}}, false},
      {"just below the bottom", {{0, -6.01f, 0}, {1, 1, 0}}, false},
      {"behind the camera", {{0, 0, -20}, {1, 1, 1}}, false},
      {"beyond the far plane", {{0, 0, 95}, {1, 1, 1}}, false},
      {"a flat point in view", {{3, 2, 0}, {0, 0, 0}}, true},
  };
  ViewPlanes planes = cam->viewPlanes();
  for (const BoxCase& c : cases) EXPECT_EQ(TestPlanesAABB(planes, c.box), c.seen) << c.what;
}

TEST_F(CameraTest, PerspectiveViewVolumeWidensWithDepth) {
  Camera* cam = MakeCamera("Camera", false);
  cam->fieldOfView = 90;  // half-height equals depth; half-width is depth * 16/9
  const BoxCase cases[] = {
      {"near the top at depth 10", {{0, 9.5f, 0}, {0.2f, 0.2f, 0}}, true},
      {"above the top at depth 10", {{0, 10.5f, 0}, {0.2f, 0.2f, 0}}, false},
      {"the same height, farther away", {{0, 10.5f, 10}, {0.2f, 0.2f, 0}}, true},
      {"right edge at depth 20", {{35, 0, 10}, {0.2f, 0.2f, 0}}, true},
      {"beside the camera", {{3, 0, -10}, {0.2f, 0.2f, 0}}, false},
  };
  ViewPlanes planes = cam->viewPlanes();
  for (const BoxCase& c : cases) EXPECT_EQ(TestPlanesAABB(planes, c.box), c.seen) << c.what;
}

TEST_F(CameraTest, ATurnedCameraTurnsItsVolume) {
  Camera* cam = MakeCamera();
  cam->transform().SetRotation(Quat::FromAngle(90));  // the view's up is the world's -x
  ViewPlanes planes = cam->viewPlanes();
  // 7 units along x is inside the 8.9 half-width unturned, outside the 5 half-height turned.
  EXPECT_FALSE(TestPlanesAABB(planes, {{7, 0, 0}, {0.5f, 0.5f, 0}}));
  EXPECT_TRUE(TestPlanesAABB(planes, {{0, 7, 0}, {0.5f, 0.5f, 0}}));
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstToDraw) {
  Camera* gui = MakeCamera("Gui");
  gui->object()->SetTag("Untagged");
  gui->depth = 5;
  Camera* low = MakeCamera("Low");
  low->object()->SetTag("Untagged");
  low->depth = -1;
  EXPECT_EQ(Camera::main(), low);
  Camera* tagged = MakeCamera("Level");
  tagged->depth = 3;
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), low);
}

}  // namespace
}  // namespace glow::test
