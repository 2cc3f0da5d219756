// The door a trigger opens: its animation parameter and its physics layer follow the trigger.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/message.h"
#include "engine/base/project.h"
#include "game/level/obstacle.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Sends the trigger's messages straight to a door and checks the physics layer it ends up on.
// Active and inactive each have a layer name, and invert swaps them. The door begins on a third
// layer that no case expects, so a message that changed nothing could not pass. The later tests
// leave the names empty, which keeps the layer, or give an unknown one, which is logged.
TEST(Obstacle, FollowsItsTriggerInBothSenses) {
  struct Case {
    bool invert;
    const char* message;
    const char* layer;
  };
  const Case cases[] = {
      {false, "MakeActive", "JustFollower"},
      {false, "MakeInactive", "Default"},
      {true, "MakeActive", "Default"},
      {true, "MakeInactive", "JustFollower"},
  };
  for (const Case& c : cases) {
    LevelWorld w;
    glow::SceneObject* door = w.Make("Door");
    auto* o = door->AddComponent<Obstacle>();
    o->invert = c.invert;
    o->activeLayer = "JustFollower";
    o->inactiveLayer = "Default";
    door->SetLayer(glow::Project().LayerIndex("Hazard"));
    ASSERT_TRUE(glow::SendMessage(door, c.message));
    EXPECT_EQ(door->layer(), glow::Project().LayerIndex(c.layer)) << c.message << (c.invert ? " inverted" : "");
    EXPECT_TRUE(glow::SendMessage(door, "Released")) << "receivers answer Released too";
  }
}

TEST(Obstacle, WithoutLayerNamesOnlyTheAnimationChanges) {
  LevelWorld w;
  glow::SceneObject* door = w.Make("Door");
  door->AddComponent<Obstacle>();
  // Not the default layer, so that a reset to 0 would be noticed.
  door->SetLayer(3);
  glow::SendMessage(door, "MakeActive");
  EXPECT_EQ(door->layer(), 3);
}

TEST(Obstacle, AnUnknownLayerIsNamedInTheLog) {
  LevelWorld w;
  glow::SceneObject* door = w.Make("Door");
  // A misspelt name that must turn up in the log, so that the mistake can be found in the scene.
  door->AddComponent<Obstacle>()->activeLayer = "Opne";
  glow::SendMessage(door, "MakeActive");
  EXPECT_EQ(door->layer(), 0);
  // back() needs at least one line, so the test stops here if nothing was logged.
  ASSERT_FALSE(glow::ErrorLines().empty());
  EXPECT_NE(glow::ErrorLines().back().text.find("'Opne'"), std::string::npos);
}

}  // namespace
}  // namespace level_test
