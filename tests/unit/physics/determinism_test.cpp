// The same scene stepped twice gives the same bits.
#include <cstring>

#include "physics_fixture.h"

namespace glow::test {
namespace {

// Forty balls bouncing in a walled box around polygon rocks, their triggers changing size
// and their velocities kicked whenever they meet something.
std::vector<float> BounceForSixSeconds() {
  // Each run gets a world of its own, so only the global Project() settings are common to both.
  TestWorld w;
  w.engine.AddSystem(std::make_unique<PhysicsSystem>());
  Scene& s = w.scene();
  auto* walls = s.CreateObject("Walls")->AddComponent<EdgeVolume>();
  // The last point repeats the first to close the box.
  walls->points = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}};
  for (int i = 0; i < 3; ++i) {
    SceneObject* rock = s.CreateObject("Rock");
    rock->transform().SetPosition({-5.0f + 5 * i, 2, 0});
    rock->transform().SetAngle(20.0f * i);
    rock->AddComponent<PolygonVolume>()->points = {{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}};
  }
  struct Kicker : ContactLog {
    int n = 0;
    void OnCollisionEnter(const Contact& c) override {
      auto* b = object()->GetComponent<Body>();
      // The normal points from this ball towards what it met, so the negative factor kicks it
      // away.
      b->SetVelocity(b->velocity() + c.normal * -0.5f);
      ++n;
    }
    // The collision handler counts in n too, so the radius, which cycles from 0.50 to 0.56,
    // depends on how many reports came before. One report more or less would change the outcome.
    void OnTriggerStay(const Contact&) override { object()->GetComponent<CircleVolume>()->radius = 0.5f + 0.01f * (++n % 7); }
  };
  std::vector<Body*> bodies;
  uint32_t seed = 12345;
  // The unsigned product wraps around, and dividing by 2^32 brings it between 0 and 1. With a
  // fixed seed both runs draw the same numbers.
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0f; };
  for (int i = 0; i < 40; ++i) {
    SceneObject* ball = s.CreateObject("Ball");
    // Eight balls to a row, 2 apart: ball 13 is in column 5 of row 1, at (2, -6).
    ball->transform().SetPosition({-8.0f + 2 * (i % 8), -8.0f + 2 * (i / 8), 0});
    Body* b = ball->AddComponent<Body>();
    ball->AddComponent<CircleVolume>()->radius = 0.5f;
    auto* sense = ball->AddComponent<CircleVolume>();
    sense->isTrigger = true;
    sense->radius = 1;
    ball->AddComponent<Kicker>();
    // Inside braces the two calls to next() run from left to right; as plain function arguments
    // their order would be up to the compiler.
    b->SetVelocity({next() * 10 - 5, next() * 10 - 5});
    bodies.push_back(b);
  }
  w.Step(300, 0.02f);
  std::vector<float> out;
  for (Body* b : bodies) {
    const Transform& t = b->transform();
    out.insert(out.end(), {t.position().x, t.position().y, t.angle(), b->velocity().x, b->velocity().y});
  }
  return out;
}

TEST_F(PhysicsTest, TwoRunsOfTheSameSceneGiveBitIdenticalPositions) {
  Project().gravity = {0, -3};
  const std::vector<float> first = BounceForSixSeconds();
  const std::vector<float> second = BounceForSixSeconds();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0 and -0 would count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace glow::test
