// The level camera: start-up, following, zoom easing, and the focus-point protocol that
// hazards, bosses and hints rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_volume.h"
#include "game/camera/camera_focus_point.h"
#include "game/camera/main_camera.h"
#include "unit/level/level_world.h"
#include "unit/level/receiver_log.h"

namespace level_test {
namespace {

// Runs the camera against a player that gravity does not move, and reads back the camera's
// position, its view size and the messages that receivers log. A focus request goes from a
// CameraFocusPoint through a wait and a glide and, once the point's box is in view, ends in a
// report to the receivers; a reset sends the camera back to the player.
class MainCameraTest : public ::testing::Test {
 protected:
  MainCameraTest() {
    // The log is static and outlives a test, so entries from an earlier one would break the exact
    // comparisons.
    ReceiverLog::log.clear();
    player = world.Make("Player");
    player->SetTag("Player");
    player->transform().SetPosition({-3, 0, 0});
    player->AddComponent<glow::Body>()->gravityScale = 0;
    glow::SceneObject* c = world.camera->object();
    auto* body = c->AddComponent<glow::Body>();
    body->bodyType = glow::BodyType::Kinematic;
    main = c->AddComponent<MainCamera>();
    main->startAtLevelEnd = false;
    main->followSpeed = 100;  // closes on its target at twice the distance per second
  }
  // A point the camera can be turned to; its box is what must come into view.
  CameraFocusPoint* MakePoint(const char* name, glow::Vec3 at, float wait) {
    glow::SceneObject* o = world.Make(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<glow::BoxVolume>();
    box->isTrigger = true;
    auto* p = o->AddComponent<CameraFocusPoint>();
    p->collider2d = box;
    p->waitTillFocus = wait;
    // The point is its own receiver, so the name of its object appears in the log, as in
    // "Hint:Focused".
    p->receiver = o;
    o->AddComponent<ReceiverLog>();
    return p;
  }
  glow::Vec3 CameraAt() const { return world.camera->transform().position(); }
  float Size() const { return world.camera->orthographicSize; }

  LevelWorld world;
  glow::SceneObject* player;
  MainCamera* main;
};

TEST_F(MainCameraTest, OpensZoomedInOnTheGoalAndGlidesToTheCreature) {
  glow::SceneObject* goal = world.Make("Goal");
  goal->SetTag("LevelEnd");
  goal->transform().SetPosition({12, 4, 0});
  main->startAtLevelEnd = true;
  world.Step();
  EXPECT_FLOAT_EQ(Size(), 2.5f) << "half the view height at first";
  // x and y come from the goal; the -10 is the camera's own depth, not the goal's 0.
  EXPECT_EQ(CameraAt(), (glow::Vec3{12, 4, -10}));
  world.StepSeconds(5);
  EXPECT_LT(Distance(CameraAt().xy(), player->transform().position().xy()), 0.1f);
  // Each physics step closes 1 % of the gap (step 0.02 s times zoom speed 0.5): 250 steps.
  EXPECT_NEAR(Size(), 5 - 2.5f * std::pow(0.99f, 250), 0.03f) << "easing back out to the full view";
}

TEST_F(MainCameraTest, AFocusedPointInViewIsReportedOnceInTheFirstStepAfterTheWait) {
  world.Step();
  CameraFocusPoint* point = MakePoint("Hint", {-2, 1, 0}, 2);
  world.Step();
  point->Focus();
  const glow::Vec3 still = CameraAt();
  // The point is already in view, so the 2 s wait alone decides: 1.95 s falls short of it and the
  // 0.1 s further down goes past it.
  world.StepSeconds(1.95f);
  EXPECT_TRUE(ReceiverLog::log.empty()) << "not during the wait";
  EXPECT_EQ(CameraAt(), still) << "the camera stands still while it waits";
  world.StepSeconds(0.1f);
  EXPECT_EQ(ReceiverLog::log, std::vector<std::string>{"Hint:Focused"});
  world.StepSeconds(3);
  EXPECT_EQ(ReceiverLog::log.size(), 1u) << "once per request";
  point->Focus();
  world.StepSeconds(2.1f);
  EXPECT_EQ(ReceiverLog::log.size(), 2u) << "a new request re-arms it";
}

TEST_F(MainCameraTest, ReceiversAreToldInOrderOnceTheCameraHasGlidedToAFarPoint) {
  world.Step();
  // Out of view and without a wait, so only the glide delays the report.
  CameraFocusPoint* point = MakePoint("Far", {30, 0, 0}, 0);
  glow::SceneObject* helper = world.Make("Helper");
  helper->AddComponent<ReceiverLog>();
  point->subReceiver = {helper};
  point->zoomFactor = 1.4f;
  point->Focus();
  world.StepSeconds(0.1f);
  EXPECT_GT(CameraAt().x, -3) << "with no wait it sets off in the next step";
  EXPECT_TRUE(ReceiverLog::log.empty());
  world.StepSeconds(4);
  // The receiver is told before its sub-receivers, and both only when the box has come into view.
  EXPECT_EQ(ReceiverLog::log, (std::vector<std::string>{"Far:Focused", "Helper:Focused"}));
  EXPECT_GT(Size(), 2.5f) << "easing to the point's zoom";
}

TEST_F(MainCameraTest, ASecondRequestReplacesTheFirstAndRestartsTheWait) {
  world.Step();
  CameraFocusPoint* first = MakePoint("First", {-2, 0, 0}, 1);
  CameraFocusPoint* second = MakePoint("Second", {-3, 1, 0}, 1);
  first->Focus();
  world.StepSeconds(0.5f);
  second->Focus();
  // 1.3 s after the first request, which is past its wait of 1 s, but only 0.8 s into the second.
  world.StepSeconds(0.8f);
  EXPECT_TRUE(ReceiverLog::log.empty()) << "the wait started over";
  world.StepSeconds(0.4f);
  EXPECT_EQ(ReceiverLog::log, std::vector<std::string>{"Second:Focused"});
  world.StepSeconds(2);
  EXPECT_EQ(ReceiverLog::log.size(), 1u);
}

TEST_F(MainCameraTest, AReleaseDuringTheWaitReturnsToTheCreatureAfterTheWait) {
  world.StepSeconds(3);  // settled on the creature
  CameraFocusPoint* point = MakePoint("Hint", {10, 0, 0}, 2);
  point->Focus();
  world.StepSeconds(0.5f);
  point->Reset();
  // The player goes to -8 while the point is at 10, on opposite sides of the camera, so the
  // direction in which it sets off tells which target it took.
  player->transform().SetPosition({-8, 0, 0});
  const glow::Vec3 still = CameraAt();
  // 0.5 + 1.4 = 1.9 s, just inside the 2 s wait, which the reset did not cut short.
  world.StepSeconds(1.4f);
  EXPECT_EQ(CameraAt(), still) << "still waiting out the request";
  world.StepSeconds(2);
  EXPECT_LT(CameraAt().x, still.x - 1) << "then on to the creature, not the point";
  EXPECT_TRUE(ReceiverLog::log.empty());
}

TEST_F(MainCameraTest, AfterTheFinishTheZoomGoesToItsEndValueEvenDuringAFocus) {
  main->zoomFactorAtEnd = 0.8f;
  main->zoomSpeed = 100;  // fast enough to arrive within a second
  world.Step();
  CameraFocusPoint* point = MakePoint("Hint", {0, 0, 0}, 0);
  point->zoomFactor = 2;
  point->Focus();
  EventHandler::DispatchEvent(Player::EVENT_LEVEL_FINISH, std::make_shared<Boolean>(true));
  world.StepSeconds(1);
  // 0.8 of the full size 5 is 4; the point's own factor of 2, requested just before the finish,
  // must lose to it.
  EXPECT_FLOAT_EQ(Size(), 4) << "the end zoom, taken exactly once within 0.001";
}

TEST_F(MainCameraTest, TheViewPlanesAreSharedUntilTheCameraMoves) {
  world.Step();
  const glow::ViewPlanes before = MainCamera::GetFrustumPlanes();
  // Moved without running a step, so the shared planes still belong to the old position.
  world.camera->transform().Translate({5, 0, 0});
  EXPECT_EQ(MainCamera::GetFrustumPlanes()[0].distance, before[0].distance) << "cached";
  world.engine.RunFrame(0.02f);  // the camera's physics step clears the cache
  EXPECT_NE(MainCamera::GetFrustumPlanes()[0].distance, before[0].distance);
}

}  // namespace
}  // namespace level_test
