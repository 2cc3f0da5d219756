// Taking hold of the creature, steering it inside the input circle, and settling onto targets.
#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/camera_focus_point.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// The camera shows 10 units over 720 pixels: the input circle (0.8 of half the shorter side)
// is 288 pixels, 4 world units, around the screen's centre.
constexpr float kCircle = 4;
// The product is 15, so a full-energy drive is expected at 15 times the aim's offset from the
// creature: 2 units away gives 30, the circle's edge 60.
constexpr float kGain = 0.02f * 750;  // physics step times speed

// The shared creature has already had its first step when a test body begins, so tests that need
// another start position or energyFalloffTime build their own LevelWorld and set it up before
// stepping.
class PlayerMoveTest : public ::testing::Test {
 protected:
  PlayerMoveTest() {
    player = world.MakePlayer();
    player->energyFalloffTime = 1000;  // keep the light on
    world.Step();
  }
  // Steps until the first physics step has driven the body, and answers its velocity.
  glow::Vec2 FirstDrive() {
    // A frame may pass without a physics step, so the body can still be at rest after the first
    // one. After five frames the zero velocity is returned and the caller's check fails.
    for (int i = 0; i < 5; ++i) {
      world.Step();
      if (player->rigid2D->velocity().LengthSquared() > 0) break;
    }
    return player->rigid2D->velocity();
  }
  LevelWorld world;
  Player* player;
};

TEST_F(PlayerMoveTest, APressTakesHoldWithinOneAndAHalfUnits) {
  struct Case {
    float distance;
    bool holds;
  };
  for (Case c : {Case{1.0f, true}, Case{1.4f, true}, Case{1.6f, false}}) {
    LevelWorld w;
    Player* p = w.MakePlayer({1, 1, 0});
    w.Step();
    w.StartLevel();
    w.Step(2);
    ASSERT_FALSE(p->HasInput());
    // 0.6 and 0.8 make a unit vector, so the press lies c.distance from the creature. A distance
    // of 1.4 gives (1.84, -0.12), about 1.84 from the origin: that case holds only if the reach is
    // measured from the creature.
    w.Press({1 + c.distance * 0.6f, 1 - c.distance * 0.8f, 0});
    w.Step();
    EXPECT_EQ(p->HasInput(), c.holds) << "press " << c.distance << " units away";
  }
}

TEST_F(PlayerMoveTest, TheFingerIsClampedToTheInputCircle) {
  struct Case {
    glow::Vec3 finger;
    glow::Vec2 aim;
  };
  // Each part of a diagonal aim of length 4 is 4 / 1.414, about 2.83, so the finger at (10, 10)
  // gives about 42.4 on both axes. Clamping each axis by itself would give 60.
  const float d = kCircle / std::sqrt(2.0f);
  const Case cases[] = {
      {{2, 0, 0}, {2, 0}},           // inside: the finger itself
      {{kCircle, 0, 0}, {kCircle, 0}},
      {{20, 0, 0}, {kCircle, 0}},    // far outside: the circle's edge in its direction
      {{-30, 0, 0}, {-kCircle, 0}},
      {{10, 10, 0}, {d, d}},
  };
  for (const Case& c : cases) {
    LevelWorld w;
    Player* p = w.MakePlayer();
    p->energyFalloffTime = 1000;
    w.Step();
    w.StartLevel(/*keepHolding=*/true);
    w.MoveTo(c.finger);
    glow::Vec2 v;
    for (int i = 0; i < 5 && v.LengthSquared() == 0; ++i) {
      w.Step();
      v = p->rigid2D->velocity();
    }
    SCOPED_TRACE(testing::Message() << "finger at " << c.finger.x << ", " << c.finger.y);
    EXPECT_NEAR(v.x, c.aim.x * kGain, 0.05f);
    EXPECT_NEAR(v.y, c.aim.y * kGain, 0.05f);
  }
}

TEST_F(PlayerMoveTest, LettingGoLeavesTheBodyCoasting) {
  world.StartLevel(true);
  world.MoveTo({3, 0, 0});
  glow::Vec2 v = FirstDrive();
  ASSERT_GT(v.x, 0);
  world.Lift();
  world.Step();
  ASSERT_FALSE(player->HasInput());
  // Read a frame after the lift, once the release has been handled. The comparison below is exact,
  // so any drag or leftover drive during the half second would fail it.
  glow::Vec2 before = player->rigid2D->velocity();
  world.StepSeconds(0.5f);
  EXPECT_EQ(player->rigid2D->velocity(), before);
}

TEST_F(PlayerMoveTest, WithoutEnergyTheCreatureFliesAtAThirdOfItsSpeed) {
  LevelWorld w;
  Player* p = w.MakePlayer();
  p->energyFalloffTime = 0.05f;
  w.Step();
  w.StartLevel(true);
  w.Step(10);
  ASSERT_EQ(p->GetEnergy(), 0);
  // The creature may have been driven while its energy ran out. Zeroing the velocity lets the loop
  // below recognise the first new drive, and aiming from the present position keeps the offset at
  // 2, for an expected 2 * 15 * 0.33334, about 10.
  p->rigid2D->SetVelocity({0, 0});
  const glow::Vec3 here = p->transform().position();
  w.MoveTo(here + glow::Vec3{2, 0, 0});
  glow::Vec2 v;
  for (int i = 0; i < 5 && v.LengthSquared() == 0; ++i) {
    w.Step();
    v = p->rigid2D->velocity();
  }
  EXPECT_NEAR(v.x, 2 * kGain * 0.33334f, 0.05f);
}

TEST_F(PlayerMoveTest, ATargetOverridesTheFinger) {
  glow::SceneObject* station = world.Make("Station");
  station->transform().SetPosition({0, 3, 0});
  world.StartLevel(true);
  world.MoveTo({4, 0, 0});
  player->SetTarget(station);
  glow::Vec2 v = FirstDrive();
  EXPECT_NEAR(v.x, 0, 1e-4f);
  // The finger alone would give 60 along x. The station 3 units up gives 45 along y, with nothing
  // of the finger mixed in.
  EXPECT_NEAR(v.y, 3 * kGain, 0.05f);
}

// The origin is a place like any other: a station there still pulls the creature in.
TEST_F(PlayerMoveTest, ATargetAtTheWorldsOriginStillAttracts) {
  LevelWorld w;
  Player* p = w.MakePlayer({2, 0, 0});
  p->energyFalloffTime = 1000;
  w.Step();
  w.StartLevel();
  w.Step(2);
  p->SetTarget(w.Make("Station"));
  // One frame as long as the physics step, so that a single frame is enough to drive the body.
  w.engine.RunFrame(0.02f);
  EXPECT_LT(p->rigid2D->velocity().x, 0);
}

TEST_F(PlayerMoveTest, TheFirstTargetWinsAndOnlyItCanBeUnset) {
  glow::SceneObject* a = world.Make("A");
  glow::SceneObject* b = world.Make("B");
  player->SetTarget(a);
  player->SetTarget(b);
  EXPECT_EQ(player->GetTarget(), a);
  player->UnsetTarget(b);
  EXPECT_EQ(player->GetTarget(), a);
  player->UnsetTarget(a);
  EXPECT_FALSE(player->HasTarget());
}

TEST_F(PlayerMoveTest, NearerTheCameraTheCreatureIsDrawnLarger) {
  // The factor is 1 - 0.03 * z: depth 10 gives 0.7 and depth -10 gives 1.3.
  for (auto [z, factor] : {std::pair{10.0f, 0.7f}, std::pair{-10.0f, 1.3f}, std::pair{0.0f, 1.0f}}) {
    player->SetPlayerScale(z);
    EXPECT_NEAR(player->transform().localScale().x, factor, 1e-5f) << "at depth " << z;
  }
}

TEST_F(PlayerMoveTest, ItSettlesOntoATargetsDepthAndRisesBackWhenLeaving) {
  glow::SceneObject* station = world.Make("Station");
  station->transform().SetPosition({0, 0, 2});
  world.StartLevel();
  world.Step(2);
  player->SetTarget(station);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(player->IsOnTarget());
  EXPECT_FLOAT_EQ(player->transform().position().z, 2 - player->thickness);
  // The 1.5 is the station's depth of 2 less a thickness of 0.5, so the scale ends at 0.955.
  EXPECT_NEAR(player->transform().localScale().x, 1 - 1.5f * 0.03f, 1e-5f);
  player->UnsetTarget(station);
  world.StepSeconds(0.3f);
  EXPECT_FALSE(player->IsOnTarget());
  EXPECT_FLOAT_EQ(player->transform().position().z, 0);
}

TEST_F(PlayerMoveTest, ItTurnsTowardsItsFlightDirection) {
  world.StartLevel(true);
  world.MoveTo({0, 3, 0});
  world.StepSeconds(1);
  EXPECT_NEAR(player->transform().angle(), 90, 1);
}

TEST_F(PlayerMoveTest, AfterACameraFocusTheUserMustTakeHoldAgain) {
  world.StartLevel(true);
  world.Step();
  ASSERT_TRUE(player->HasInput());
  // The hold must be gone as soon as the event returns, since no step runs before the check.
  // Resetting the focus does not give it back; only a new press on the creature does.
  EventHandler::DispatchEvent(CameraFocusPoint::EVENT_FOCUS);
  EXPECT_FALSE(player->HasInput());
  world.Lift();
  world.Step(5);
  EventHandler::DispatchEvent(CameraFocusPoint::EVENT_RESET_FOCUS);
  world.Step(5);
  EXPECT_FALSE(player->HasInput());
  world.Press(player->transform().position());
  world.Step();
  EXPECT_TRUE(player->HasInput());
}

}  // namespace
}  // namespace level_test
