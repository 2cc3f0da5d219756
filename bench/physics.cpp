// What our physics layer costs on top of Box2D: 1,000 dynamic circle bodies, each with a
// trigger, wandering inside four walls with their velocity set every step. The same step is
// timed on our layer (shape and transform sync, the Box2D step, contact reports to a
// behaviour on every body) and, in the same run, as a bare b2World::Step on a twin world
// built straight with Box2D: the same bodies, shapes, masses and velocities.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/circle_volume.h"
#include "engine/physics/contact.h"
#include "engine/physics/edge_volume.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/base/project.h"
#include "engine/scene/behaviour.h"

namespace {

constexpr int kBodies = 1000;
constexpr float kHalfSide = 30;  // walls around a 60 x 60 field
constexpr float kSolidRadius = 0.25f, kTriggerRadius = 0.75f;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 2;

class ReportCounter : public glow::Behaviour {
 public:
  long reports = 0;
  void OnTriggerEnter(const glow::Contact&) override { ++reports; }
  void OnTriggerStay(const glow::Contact&) override { ++reports; }
  void OnTriggerExit(const glow::Contact&) override { ++reports; }
  void OnCollisionEnter(const glow::Contact&) override { ++reports; }
  void OnCollisionStay(const glow::Contact&) override { ++reports; }
  void OnCollisionExit(const glow::Contact&) override { ++reports; }
};

glow::Vec2 Start(int i) {
  const int perRow = 32;
  return {-kHalfSide + 1.5f + 1.8f * (i % perRow), -kHalfSide + 1.5f + 1.8f * static_cast<float>(i / perRow)};
}

// Each body turns slowly at its own rate: the wandering of followers, without the rays.
glow::Vec2 Wander(int i, int step) {
  const float a = 0.37f * i + 0.02f * step * (1 + i % 7);
  return {std::cos(a) * kSpeed, std::sin(a) * kSpeed};
}

const glow::Vec2 kCorners[] = {{-kHalfSide, -kHalfSide}, {kHalfSide, -kHalfSide}, {kHalfSide, kHalfSide},
                               {-kHalfSide, kHalfSide}, {-kHalfSide, -kHalfSide}};

struct OurWorld {
  glow::Engine engine;
  glow::PhysicsSystem* physics = nullptr;
  std::vector<glow::Body*> bodies;
  std::vector<ReportCounter*> counters;

  OurWorld() {
    physics = static_cast<glow::PhysicsSystem*>(&engine.AddSystem(std::make_unique<glow::PhysicsSystem>()));
    glow::Scene& scene = *engine.scene();
    auto* walls = scene.CreateObject("Walls")->AddComponent<glow::EdgeVolume>();
    walls->points.assign(std::begin(kCorners), std::end(kCorners));
    for (int i = 0; i < kBodies; ++i) {
      glow::SceneObject* o = scene.CreateObject("Follower");
      o->transform().SetPosition({Start(i).x, Start(i).y, 0});
      bodies.push_back(o->AddComponent<glow::Body>());
      o->AddComponent<glow::CircleVolume>()->radius = kSolidRadius;
      auto* trigger = o->AddComponent<glow::CircleVolume>();
      trigger->radius = kTriggerRadius;
      trigger->isTrigger = true;
      counters.push_back(o->AddComponent<ReportCounter>());
    }
  }
  void Step(int step) {
    for (int i = 0; i < kBodies; ++i) bodies[i]->SetVelocity(Wander(i, step));
  }
};

struct TwinWorld {
  b2World world{{0, 0}};
  std::vector<b2Body*> bodies;

  TwinWorld() {
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    for (int i = 0; i < 4; ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided({kCorners[i].x, kCorners[i].y}, {kCorners[i + 1].x, kCorners[i + 1].y});
      b2FixtureDef f;
      f.shape = &edge;
      f.friction = 0.4f;
      walls->CreateFixture(&f);
    }
    for (int i = 0; i < kBodies; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(Start(i).x, Start(i).y);
      def.allowSleep = false;
      def.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&def);
      b2CircleShape solid;
      solid.m_radius = kSolidRadius;
      b2FixtureDef f;
      f.shape = &solid;
      f.friction = 0.4f;
      f.density = 1 / (b2_pi * kSolidRadius * kSolidRadius);  // mass 1, as our Body's default
      b->CreateFixture(&f);
      b2CircleShape sensor;
      sensor.m_radius = kTriggerRadius;
      b2FixtureDef s;
      s.shape = &sensor;
      s.isSensor = true;
      b->CreateFixture(&s);
      bodies.push_back(b);
    }
  }
  void Step(int step) {
    for (int i = 0; i < kBodies; ++i) {
      glow::Vec2 v = Wander(i, step);
      bodies[i]->SetLinearVelocity({v.x, v.y});
    }
  }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PhysicsStep(benchmark::State& state) {
  glow::Project().gravity = {0, 0};
  OurWorld ours;
  TwinWorld twin;
  glow::Scene& scene = *ours.engine.scene();
  int step = 0;
  for (; step < 100; ++step) {  // let the crowd spread before measuring
    ours.Step(step);
    ours.physics->PhysicsStep(scene, kStep);
    twin.Step(step);
    twin.world.Step(kStep, 8, 3);
  }
  double layer = 0, bare = 0, stepInLayer = 0;
  const b2World& inLayer = ours.physics->WorldFor(scene)->box2d();
  for (auto _ : state) {
    ours.Step(step);
    twin.Step(step);
    ++step;
    auto t0 = std::chrono::steady_clock::now();
    ours.physics->PhysicsStep(scene, kStep);
    auto t1 = std::chrono::steady_clock::now();
    twin.world.Step(kStep, 8, 3);
    auto t2 = std::chrono::steady_clock::now();
    layer += Seconds(t1 - t0);
    stepInLayer += inLayer.GetProfile().step * 1e-3;
    bare += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  long reports = 0;
  for (auto* c : ours.counters) reports += c->reports;
  const double n = static_cast<double>(state.iterations());
  state.counters["layer_us"] = layer / n * 1e6;
  state.counters["box2d_us"] = bare / n * 1e6;
  // Box2D's own step inside ours, by its own clock: the rest of layer_us is our layer's.
  state.counters["box2d_in_layer_us"] = stepInLayer / n * 1e6;
  state.counters["overhead_pct"] = (layer - bare) / bare * 100;
  state.counters["reports_per_step"] = static_cast<double>(reports) / static_cast<double>(step);
  state.counters["contacts"] = twin.world.GetContactCount();
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
