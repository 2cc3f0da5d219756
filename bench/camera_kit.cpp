// What the camera kit costs and saves, headless on the software renderer at 1280 x 720:
//  - KitCaveFrame: a frame of the demo cave built with the kit (bench/scenes/KitCave.json:
//    brush terrain, streamed nebula with parallax, seeded motes, fog overlay, vignette), with
//    the camera's overlay passes on and off;
//  - StreamedBackground: the camera sweeping across the 40 x 40 unit nebula; the counters
//    give the tile memory resident at most and what the whole picture would hold;
//  - CulledGroups: 300 animated groups along a 1,500 unit strip while the camera sweeps it,
//    with a Culler on each group and without.
// With GLOW_BENCH_SHOT=FILE the first KitCaveFrame run writes its picture there, to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_volume.h"
#include "engine/platform/platform.h"
#include "engine/app/runner.h"
#include "engine/app/systems.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/assets.h"
#include "engine/runtime/engine.h"
#include "engine/base/project.h"
#include "game/camera/culler.h"
#include "game/camera/main_camera.h"
#include "game/camera/sprite_in_view_loader.h"
#include "game/camera/vignette.h"
#include "game/core/game_data.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A headless game with every system, as the runner sets it up.
struct Game {
  Game() {
    glow::Project().Load(glow::AssetsRoot() + "/project.json");
    glow::PlatformOptions po;
    po.headless = true;
    po.dataDir = std::filesystem::temp_directory_path() / "glowtrail-bench-kit";
    error = platform.Init(po);
    GameData::SetAppDataFolder(po.dataDir);
    glow::RunOptions ro;
    ro.headless = true;
    glow::InstallSystems(engine, platform, ro);
  }
  glow::Platform platform;
  glow::Engine engine;
  std::string error;
};

void KitCaveFrame(benchmark::State& state) {
  const bool overlays = state.range(0) != 0;
  Game game;
  for (const auto& e : game.engine.LoadSceneNow(std::string(GLOW_BENCH_DATA) + "/scenes/KitCave.json")) game.error += e;
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (int i = 0; i < 150; ++i) game.engine.RunFrame(kStep);  // the camera has glided from the goal
  glow::Camera* cam = glow::Camera::main();
  for (glow::PostPass* pass : cam->object()->GetComponents<glow::PostPass>()) pass->SetEnabled(overlays);
  for (Vignette* v : cam->object()->GetComponents<Vignette>()) v->SetEnabled(overlays);
  for (auto _ : state) game.engine.RunFrame(kStep);
  static bool shot = false;
  if (const char* out = std::getenv("GLOW_BENCH_SHOT"); out && overlays && !shot) {
    shot = true;
    game.platform.SaveScreenshot(out);
  }
  state.SetLabel(overlays ? "fog overlay and vignette" : "no overlay passes");
}
BENCHMARK(KitCaveFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(3);

void StreamedBackground(benchmark::State& state) {
  Game game;
  glow::Scene& scene = *game.engine.scene();
  glow::SceneObject* cam = scene.CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<glow::Camera>()->orthographicSize = 7;
  glow::SceneObject* tile = scene.CreateObject("Tile");
  tile->AddComponent<glow::SpriteRenderer>();
  tile->SetActive(false);
  auto* loader = scene.CreateObject("Nebula")->AddComponent<SpriteInViewLoader>();
  loader->spriteTemplate.object = tile;
  loader->resourceFolder = "backgrounds/nebula";
  loader->distance = 15;
  glow::ReleaseUnusedSprites();
  const size_t base = glow::LoadedSpriteBytes();
  size_t peak = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    // Across and back over the whole picture every 20 s, along a diagonal.
    const float t = static_cast<float>(frame++ % 1200) / 1200;
    const float s = t < 0.5f ? t * 2 : 2 - t * 2;
    cam->transform().SetPosition({-20 + 40 * s, 20 - 40 * s, -10});
    game.engine.RunFrame(kStep);
    peak = std::max(peak, glow::LoadedSpriteBytes() - base);
  }
  state.counters["resident_tile_MB_peak"] = static_cast<double>(peak) / (1 << 20);
  state.counters["whole_picture_MB"] = 16.0 * 256 * 256 * 4 / (1 << 20);
}
BENCHMARK(StreamedBackground)->Unit(benchmark::kMicrosecond)->Iterations(1200)->Repetitions(3);

constexpr int kGroups = 300;

void CulledGroups(benchmark::State& state) {
  const bool culled = state.range(0) != 0;
  Game game;
  glow::Scene& scene = *game.engine.scene();
  glow::SceneObject* cam = scene.CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<glow::Camera>()->orthographicSize = 7;
  auto* main = cam->AddComponent<MainCamera>();  // keeps the shared view planes fresh
  main->startAtLevelEnd = false;
  main->zoomFactorAtStart = 1;
  std::string err;
  glow::AnimControllerRef pulse = glow::LoadAnimController("pulse", err);
  const glow::SpriteRef lamp = glow::LoadSprite("station_lamp"), spark = glow::LoadSprite("spark");
  for (int g = 0; g < kGroups; ++g) {
    glow::SceneObject* group = scene.CreateObject("Group");
    group->transform().SetPosition({g * 5.0f, (g % 5) - 2.0f, 0});
    auto* area = group->AddComponent<glow::BoxVolume>();
    area->isTrigger = true;
    area->size = {4, 4};
    std::vector<glow::SceneObject*> members;
    for (int m = 0; m < 4; ++m) {
      glow::SceneObject* o = scene.CreateObject("Glimmer", group);
      o->transform().SetLocalPosition({m - 1.5f, (m % 2) - 0.5f, 1});
      o->AddComponent<glow::SpriteRenderer>()->sprite = m % 2 ? lamp : spark;
      o->AddComponent<glow::Animator>()->controller = pulse;
      members.push_back(o);
    }
    if (!culled) continue;
    auto* c = group->AddComponent<Culler>();
    c->collider2d = area;
    for (glow::SceneObject* o : members) {
      c->sceneObjects.push_back(o);
      c->animators.push_back(o->GetComponent<glow::Animator>());
    }
  }
  int64_t frame = 0;
  for (auto _ : state) {
    cam->transform().SetPosition({static_cast<float>(frame++ % 1800) * 0.8f, 0, -10});
    game.engine.RunFrame(kStep);
  }
  state.SetLabel(culled ? "with cullers" : "without");
}
BENCHMARK(CulledGroups)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(1800)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
