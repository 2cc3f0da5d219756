// What followers cost a frame in a real level: Level-1-1 with N more Follower prefabs spread
// over the cave left of the door, the creature sweeping through them (the benchmarks' circling
// finger) so that a crowd gathers behind it; their rays, captures, path checks, sounds,
// animation and physics, nothing drawn. Run in order of N, each row also tells what one more
// follower cost against the row before (marginal_us) and against the bare level (us_per_follower).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "bench/circling_finger.h"
#include "engine/anim/anim_system.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/base/assets.h"
#include "engine/runtime/engine.h"
#include "engine/base/project.h"
#include "engine/scene/scene_loader.h"
#include "game/core/game_data.h"
#include "game/level/follower.h"
#include "game/level/player.h"

#include <box2d/box2d.h>

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The open cave between the left wall and the door, inside ceiling and floor.
constexpr float kLeft = -22.5f, kRight = 5.5f, kBottom = -5.2f, kTop = 5.2f;

std::map<int, double> g_frameUs;  // by follower count, filled as the rows run

void BM_FollowersInLevel(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  glow::Project().Load(glow::AssetsRoot() + "/project.json");
  GameData::SetAppDataFolder(std::filesystem::temp_directory_path() / "glowtrail-bench-followers");
  glow::Engine engine;
  engine.AddSystem(std::make_unique<glow::PhysicsSystem>());
  engine.AddSystem(std::make_unique<glow::AnimationSystem>());
  glow::AudioDevice::UseSilence();
  engine.AddSystem(std::make_unique<glow::AudioSystem>());
  engine.SetInputSource(std::make_unique<glow_bench::CirclingFinger>(engine));
  std::string errors;
  for (const auto& e : engine.LoadSceneNow("Level-1-1")) errors += e;
  glow::Scene& scene = *engine.scene();
  glow::SceneObject* parent = scene.Find("Followers");
  // A grid over the cave, so the crowd gets denser as the count grows, as a busier level's would.
  const float area = (kRight - kLeft) * (kTop - kBottom);
  const float spacing = std::sqrt(area / static_cast<float>(std::max(count, 1)));
  const int perRow = std::max(1, static_cast<int>((kRight - kLeft) / spacing));
  for (int i = 0; i < count && errors.empty(); ++i) {
    glow::SceneObject* f = glow::InstantiatePrefab(scene, "Follower", parent);
    if (!f) errors = "the Follower prefab did not load";
    else f->transform().SetPosition({kLeft + spacing * (static_cast<float>(i % perRow) + 0.5f),
                                     kBottom + spacing * (static_cast<float>(i / perRow) + 0.5f), 0});
  }
  if (!errors.empty()) {
    state.SkipWithError(errors.c_str());
    return;
  }
  for (int i = 0; i < 600; ++i) engine.RunFrame(kStep);  // the pad is tapped and a crowd gathers

  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.RunFrame(kStep);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  if (engine.sceneName() != "Level-1-1") state.SkipWithError("the level ended during the run");
  const double frameUs = seconds / static_cast<double>(state.iterations()) * 1e6;
  g_frameUs[count] = frameUs;

  int following = 0;
  glow::SceneObject* creature = scene.FindWithTag("Player");
  for (glow::SceneObject* o : scene.FindAllWithTag("Follower"))
    if (auto* f = o->GetComponent<Follower>(); f && f->GetTarget() == creature) ++following;
  state.counters["followers"] = count;
  state.counters["following"] = following;
  state.counters["frame_us"] = frameUs;
  if (glow::PhysicsWorld* world = glow::PhysicsWorld::Current()) state.counters["contacts"] = world->box2d().GetContactCount();
  if (count > 0 && g_frameUs.contains(0)) state.counters["us_per_follower"] = (frameUs - g_frameUs[0]) / count;
  if (auto below = g_frameUs.lower_bound(count); count > 0 && below != g_frameUs.begin()) {
    --below;
    state.counters["marginal_us"] = (frameUs - below->second) / (count - below->first);
  }
}
// Fixed counts keep the measurement inside the level, well before its time runs out.
BENCHMARK(BM_FollowersInLevel)->Arg(0)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
