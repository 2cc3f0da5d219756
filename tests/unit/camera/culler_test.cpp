// Groups switched off a while after their area leaves the view and on as it comes back.
#include <gtest/gtest.h>

#include "engine/physics/box_volume.h"
#include "game/camera/culler.h"
#include "game/camera/main_camera.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Moves an area in and out of the view and checks both kinds of group entry: animators are
// disabled, objects are deactivated. MainCamera has to run as well, since it refreshes the view
// planes that visibility is judged by. An area last found in view is left alone for 2 s, while a
// hidden one is looked at far more often, and the waits in the tests rest on that difference.
class CullerTest : public ::testing::Test {
 protected:
  CullerTest() {
    auto* main = world.camera->object()->AddComponent<MainCamera>();  // keeps the view planes fresh
    main->startAtLevelEnd = false;
    main->zoomFactorAtStart = 1;
    area = world.Make("Area");
    auto* box = area->AddComponent<glow::BoxVolume>();
    box->isTrigger = true;
    animator = area->AddComponent<glow::Animator>();
    member = world.Make("Member");
    culler = area->AddComponent<Culler>();
    culler->collider2d = box;
    culler->animators.push_back(animator);
    culler->sceneObjects.push_back(member);
  }
  void MoveArea(float x) { area->transform().SetPosition({x, 0, 0}); }

  LevelWorld world;
  glow::SceneObject* area;
  glow::Animator* animator;
  glow::SceneObject* member;
  Culler* culler;
};

TEST_F(CullerTest, OffSomeTimeAfterLeavingTheViewOnAsSoonAsItReturns) {
  world.Step();
  EXPECT_TRUE(culler->isVisible);
  MoveArea(40);
  world.StepSeconds(1.9f);
  EXPECT_TRUE(member->activeSelf()) << "a seen area is not looked at again for 2 s";
  // 1.9 + 0.2 = 2.1 s, just past the next look.
  world.StepSeconds(0.2f);
  EXPECT_FALSE(culler->isVisible);
  EXPECT_FALSE(member->activeSelf());
  EXPECT_FALSE(animator->enabled());
  MoveArea(3);
  world.StepSeconds(0.03f);
  EXPECT_TRUE(member->activeSelf()) << "on in the first step it is in view";
  EXPECT_TRUE(animator->enabled());
}

TEST_F(CullerTest, AQuickLookAwayNeverSwitchesOff) {
  world.Step();
  MoveArea(40);
  // The area is back before the 2 s are over, so the next look finds it in view and the absence
  // goes unnoticed.
  world.StepSeconds(1.5f);
  MoveArea(0);
  world.StepSeconds(3);
  EXPECT_TRUE(member->activeSelf());
  EXPECT_TRUE(culler->isVisible);
}

TEST_F(CullerTest, AGroupThatStartsHiddenIsSwitchedOffAtOnce) {
  // An area marked as hidden does not get the 2 s delay of a seen one, so the very first step must
  // act on it.
  culler->isVisible = false;
  MoveArea(40);
  world.Step();
  EXPECT_FALSE(member->activeSelf());
  EXPECT_FALSE(animator->enabled());
}

}  // namespace
}  // namespace level_test
