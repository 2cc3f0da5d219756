// The map camera: where a release sends it, how results move and freeze it, and the
// creature that floats after it.
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "game/core/boolean.h"
#include "game/overworld/loader_on_overworld.h"
#include "game/overworld/overworld_camera.h"
#include "game/overworld/overworld_level_chooser.h"
#include "game/overworld/player_on_overworld.h"
#include "overworld_fixture.h"
#include "support/headless_game.h"

namespace {

class CameraTest : public OverworldFixture {
 protected:
  OverworldCamera* camera = nullptr;
  glow::SceneObject* creature = nullptr;

  glow::SceneObject* At(const char* name, float x) {
    glow::SceneObject* o = world.Make(name);
    o->transform().SetPosition({x, 0, 0});
    return o;
  }
  // A map from x = -20 to 40 with snap points at the given places; the view starts at 0.
  void Build(std::initializer_list<float> snapPoints) {
    world.engine.AddSystem(std::make_unique<glow::PhysicsSystem>());
    for (float x : snapPoints) At("Snap", x)->AddComponent<LoaderOnOverworld>();
    creature = At("Creature", 5);
    creature->SetTag("Player");
    creature->AddComponent<PlayerOnOverworld>();
    glow::SceneObject* view = world.Make("Camera");
    view->SetTag("MainCamera");
    auto* lens = view->AddComponent<glow::Camera>();
    lens->orthographic = false;
    auto* body = view->AddComponent<glow::Body>();
    body->bodyType = glow::BodyType::Kinematic;
    camera = view->AddComponent<OverworldCamera>();
    camera->startPoint = At("Start", -20);
    camera->endPoint = At("End", 40);
    world.Step(2);  // the snap points announce themselves on their first frame tick
    Place(0);
  }
  void Place(float x) {
    camera->object()->transform().SetPosition({x, 0, 0});
    creature->transform().SetPosition({x, 0, 0});
    camera->targetX = x;
  }
  float CameraX() const { return camera->transform().position().x; }
};

TEST_F(CameraTest, AReleaseGlidesToTheNearestSnapPointInItsDirection) {
  Build({-8, 4, 10, 0});
  ASSERT_EQ(camera->loaders.size(), 4u);
  const struct { float velocity, target; } cases[] = {
      {0.2f, 99},  // too slow: the target stays
      {3, 0},      // a snap point exactly at the camera counts as lying to the right
      {-3, -8},
  };
  for (const auto& c : cases) {
    camera->targetX = 99;
    camera->SetTargetToClosestLoader(c.velocity);
    EXPECT_FLOAT_EQ(camera->targetX, c.target) << c.velocity;
  }
}

TEST_F(CameraTest, WithNoSnapPointAheadTheGlideGoesToTheMapsEnd) {
  Build({4, 10});
  camera->SetTargetToClosestLoader(3);
  EXPECT_FLOAT_EQ(camera->targetX, 4);
  camera->SetTargetToClosestLoader(-3);
  EXPECT_FLOAT_EQ(camera->targetX, -20);
  EXPECT_FALSE(camera->currentLoader);
}

// The arrow keys (and A/D, a pad's stick) drag the map as a finger would: the view moves while
// they are held, glides on to the next snap point in their direction once let go, stops at the
// map's end, and does nothing while the map is frozen.
TEST_F(CameraTest, TheHorizontalAxisDragsTheMapAsAFingerWould) {
  Build({-8, 4, 10, 30});
  glow::Input& input = world.engine.input();
  auto hold = [&](SDL_Keycode key, float seconds) {
    input.KeyDown(key);
    world.StepSeconds(seconds);
    input.KeyUp(key);
  };
  hold(SDLK_RIGHT, 0.5f);
  EXPECT_GT(CameraX(), 5);
  EXPECT_LT(CameraX(), 10);
  world.StepSeconds(3);
  EXPECT_NEAR(CameraX(), 10, 0.05f) << "on to the next snap point to the right";

  hold(SDLK_a, 0.2f);
  world.StepSeconds(3);
  EXPECT_NEAR(CameraX(), 4, 0.05f) << "back to the next one to the left";

  hold(SDLK_RIGHT, 8);
  EXPECT_LT(CameraX(), 41);
  EXPECT_GT(CameraX(), 35);
  world.StepSeconds(4);
  EXPECT_NEAR(CameraX(), 40, 0.05f) << "nothing ahead: the map's end";

  camera->GuiEventShowPopup();
  hold(SDLK_LEFT, 1);
  world.StepSeconds(1);
  EXPECT_NEAR(CameraX(), 40, 0.05f) << "a pop-up holds the map";
}

TEST_F(CameraTest, TheCreatureFollowsTheViewWithALag) {
  Build({});
  camera->targetX = 10;
  world.StepSeconds(0.5f);
  const float view = CameraX(), follower = creature->transform().position().x;
  EXPECT_GT(view, 0);
  EXPECT_GT(follower, 0);
  EXPECT_LT(follower, view);
  EXPECT_GT(creature->transform().angle(), -90);
  EXPECT_LT(creature->transform().angle(), 0);  // tilted against the motion
}

TEST_F(CameraTest, AResultJumpsTheViewAndFreezesItUntilTheEntranceIsReady) {
  Build({});
  glow::SceneObject* building = At("Level-1-3", 12);
  auto* entrance = building->AddComponent<OverworldLevelChooser>();
  EventHandler::DispatchEvent(OverworldLevelChooser::EVENT_LAST_BEATEN, entrance);
  EXPECT_FLOAT_EQ(CameraX(), 12);
  EXPECT_FLOAT_EQ(creature->transform().position().x, 12);
  EXPECT_FALSE(camera->IsMoveable());
  EventHandler::DispatchEvent(OverworldLevelChooser::EVENT_ACTIVATION_DONE, entrance);
  EXPECT_TRUE(camera->IsMoveable());
  EventHandler::DispatchEvent("SocialServiceBusy");
  EXPECT_FALSE(camera->IsMoveable());
}

TEST_F(CameraTest, TheNextEntranceToOpenDrawsTheFrozenViewToIt) {
  Build({});
  auto* finished = At("Level-1-1", 0)->AddComponent<OverworldLevelChooser>();
  auto* next = At("Level-1-2", 8)->AddComponent<OverworldLevelChooser>();
  EventHandler::DispatchEvent(OverworldLevelChooser::EVENT_FIRST_TIME_BEATEN, finished);
  EventHandler::DispatchEvent(OverworldLevelChooser::EVENT_PREV_FIRST_TIME_BEATEN, next);
  world.StepSeconds(3);
  EXPECT_NEAR(CameraX(), 8, 0.1f);
  EXPECT_FALSE(camera->IsMoveable());
}

// The shipped map's leaving move dives in from where the camera is, with no jump first.
TEST(OverworldCameraLeaving, TheLeaveClipStartsAtTheCamerasDepth) {
  glow::test::HeadlessGame game;
  ASSERT_TRUE(game.Load("Overworld-1"));
  game.Step(2);
  glow::SceneObject* camera = game.engine.scene()->FindWithTag("MainCamera");
  const float before = camera->transform().position().z;
  camera->GetComponent<glow::Animator>()->SetInteger("ani", 1);
  game.Step();
  EXPECT_NEAR(camera->transform().position().z, before, 0.05f);
  game.StepSeconds(1);
  EXPECT_GT(camera->transform().position().z, before + 1) << "it does move closer over the clip";
}

}  // namespace
