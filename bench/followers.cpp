// What followers cost a frame: a level of 50, 200 and 1,000 followers inside four walls, some
// wandering on their own and the others following the creature as it sweeps through the
// field, with their rays, captures, path checks and physics; nothing is drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/body.h"
#include "engine/physics/box_volume.h"
#include "engine/physics/circle_volume.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/assets.h"
#include "engine/runtime/engine.h"
#include "engine/base/project.h"
#include "game/core/event_handler.h"
#include "game/level/follower.h"
#include "game/level/player.h"

namespace {

constexpr float kHalfSide = 30;  // a 60 x 60 field
constexpr float kFrame = 1.0f / 60.0f;

glow::SceneObject* Wall(glow::Scene& scene, glow::Vec2 centre, glow::Vec2 size) {
  glow::SceneObject* o = scene.CreateObject("Wall");
  o->SetTag("World");
  o->transform().SetPosition({centre.x, centre.y, 0});
  o->AddComponent<glow::BoxVolume>()->size = size;
  return o;
}

Player* MakePlayer(glow::Scene& scene) {
  glow::SceneObject* root = scene.CreateObject("Player");
  root->SetTag("Player");
  root->SetLayer(glow::Project().LayerIndex("Player"));
  auto* body = root->AddComponent<glow::Body>();
  body->gravityScale = 0;
  body->fixedRotation = true;
  auto* bodyVolume = root->AddComponent<glow::CircleVolume>();
  bodyVolume->radius = 0.3f;
  glow::SceneObject* light = scene.CreateObject("Light", root);
  light->SetTag("PlayerLightGlow");
  light->SetLayer(glow::Project().LayerIndex("PlayerLight"));
  auto* lightVolume = light->AddComponent<glow::CircleVolume>();
  lightVolume->isTrigger = true;
  auto* p = root->AddComponent<Player>();
  p->rigid2D = body;
  p->playerCollider = bodyVolume;
  p->playerLightCollider = lightVolume;
  p->lightRadius = 3;
  return p;
}

Follower* MakeFollower(glow::Scene& scene, int i, glow::Vec2 at) {
  glow::SceneObject* o = scene.CreateObject("Follower" + std::to_string(i));
  o->SetTag("Follower");
  o->SetLayer(glow::Project().LayerIndex("Follower"));
  o->transform().SetPosition({at.x, at.y, 0});
  auto* body = o->AddComponent<glow::Body>();
  body->gravityScale = 0;
  body->fixedRotation = true;
  body->mass = 0.2f;
  o->AddComponent<glow::CircleVolume>()->radius = 0.2f;
  auto* light = scene.CreateObject("Light", o)->AddComponent<glow::CircleVolume>();
  light->radius = 0.3f;
  light->isTrigger = true;
  auto* f = o->AddComponent<Follower>();
  f->waitForSeen = false;
  f->randomDistance = 1;
  f->followerSpriteGlowRenderer = scene.CreateObject("Glow", o)->AddComponent<glow::SpriteRenderer>();
  f->followerSpriteRenderer = scene.CreateObject("Body", o)->AddComponent<glow::SpriteRenderer>();
  f->audioEffectSource = o->AddComponent<glow::AudioSource>();
  f->audioIdleSource = o->AddComponent<glow::AudioSource>();
  return f;
}

// The creature's sweep: a slow figure of eight over the field.
glow::Vec3 Sweep(int frame) {
  const float t = static_cast<float>(frame) * kFrame * 0.15f;
  return {std::sin(t) * kHalfSide * 0.7f, std::sin(2 * t) * kHalfSide * 0.35f, 0};
}

void BM_FollowerFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  glow::Project().Load(glow::AssetsRoot() + "/project.json");  // the layers and their collisions
  glow::Engine engine;
  engine.SetScene(std::make_unique<glow::Scene>("Bench-Followers"));
  engine.AddSystem(std::make_unique<glow::PhysicsSystem>());
  EventHandler::Clear();
  glow::Scene& scene = *engine.scene();
  glow::SceneObject* cam = scene.CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<glow::Camera>();
  Wall(scene, {0, kHalfSide}, {2 * kHalfSide, 1});
  Wall(scene, {0, -kHalfSide}, {2 * kHalfSide, 1});
  Wall(scene, {kHalfSide, 0}, {1, 2 * kHalfSide});
  Wall(scene, {-kHalfSide, 0}, {1, 2 * kHalfSide});
  Player* player = MakePlayer(scene);
  std::vector<Follower*> followers;
  // Spread evenly over the field, so the density grows with the count as a busier level's would.
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const float spacing = (2 * kHalfSide - 4) / static_cast<float>(perRow);
  for (int i = 0; i < count; ++i)
    followers.push_back(MakeFollower(
        scene, i, {-kHalfSide + 2 + spacing * (static_cast<float>(i % perRow) + 0.5f),
                   -kHalfSide + 2 + spacing * (static_cast<float>(i / perRow) + 0.5f)}));
  engine.RunFrame(kFrame);
  for (Follower* f : followers) f->LevelStartEventStarted(std::make_shared<Boolean>(true).get());

  int frame = 0;
  auto run = [&] {
    player->transform().SetPosition(Sweep(frame++));
    engine.RunFrame(kFrame);
  };
  for (int i = 0; i < 300; ++i) run();  // let a crowd gather behind the creature
  for (auto _ : state) run();

  int following = 0;
  for (Follower* f : followers) following += f->GetTarget() == player->object();
  state.counters["followers"] = count;
  state.counters["following"] = following;
  state.counters["us_per_follower"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("one frame: logic and physics");
}
BENCHMARK(BM_FollowerFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
