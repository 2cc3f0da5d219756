// The start pad: it holds the creature until a tap on it starts the level.
#include <gtest/gtest.h>

#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Covers the start pad with a real player and injected taps. Each PadWorld holds a creature and a
// pad at a depth of 5, turned by 30 degrees, and has already run one frame, so the pad has taken
// hold of the creature when a test begins. Building a new one also clears the event report, which
// keeps the counts of separate cases apart.
struct PadWorld {
  PadWorld() {
    player = world.MakePlayer();
    pad = world.Make("Pad")->AddComponent<LevelStart>();
    pad->transform().SetPosition({2, -1, 5});
    pad->transform().SetAngle(30);
    world.Step();
  }
  LevelWorld world;
  Player* player;
  LevelStart* pad;
};

TEST(LevelStart, HoldsTheCreatureOnThePadAtThePadsDepth) {
  PadWorld w;
  w.world.Step(3);
  EXPECT_EQ(w.player->transform().position(), (glow::Vec3{2, -1, 5}));
  EXPECT_NEAR(w.player->transform().angle(), 30, 1e-3f);
  // Depth shrinks the creature by 0.03 per unit: at z = 5 the scale is 1 - 0.15 = 0.85.
  EXPECT_NEAR(w.player->transform().localScale().x, 1 - 5 * 0.03f, 1e-5f);
  EXPECT_EQ(LevelWorld::Count(LevelStart::EVENT_STARTED), 0);
}

TEST(LevelStart, OnlyATapOnThePadStartsTheLevel) {
  // The reach includes its edge: a tap exactly 1.0 away starts the level, one at 1.5 does not.
  for (auto [distance, starts] : {std::pair{1.5f, false}, std::pair{1.0f, true}, std::pair{0.9f, true}}) {
    PadWorld w;
    w.world.Press({2 + distance, -1, 0});
    w.world.Step(2);
    EXPECT_EQ(LevelWorld::Count(LevelStart::EVENT_STARTED), starts ? 1 : 0) << "tap " << distance << " away";
    EXPECT_EQ(w.pad->levelStarted, starts);
    // The tap that started the level already holds the creature.
    EXPECT_EQ(w.player->HasInput(), starts);
  }
}

TEST(LevelStart, ReleasesTheCreatureOnceStarted) {
  PadWorld w;
  w.world.Press({2, -1, 0});
  // Queued input runs one entry per frame, so the drag follows the press a frame later and pulls
  // the creature off the pad.
  w.world.MoveTo({4, 2, 0});
  w.world.StepSeconds(0.5f);
  EXPECT_NE(w.player->transform().position().xy(), (glow::Vec2{2, -1}));
  w.world.Press({2, -1, 0});
  w.world.Step(2);
  EXPECT_EQ(LevelWorld::Count(LevelStart::EVENT_STARTED), 1) << "started once";
}

}  // namespace
}  // namespace level_test
