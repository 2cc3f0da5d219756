// A busy 1280 x 720 frame drawn headless by the software renderer: a backdrop, N sprites
// drifting (a quarter of them turned), 200 additive glows, 50 UI labels and a vignette
// pass. Run with the sprite count as the argument to see how drawing scales, and once
// through SDL's own software renderer for comparison with ours.
// The first run also writes render_bench.png (or $GLOW_BENCH_SHOT) to look at.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/assets.h"
#include "engine/base/project.h"
#include "engine/base/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {
using namespace glow;

constexpr int kGlows = 200;
// The constructor lays these out five to a row, so 50 fill ten rows with anchors up to 0.95; a
// larger count would run past 1. The label text spells out 50 itself and does not follow this
// constant.
constexpr int kLabels = 50;

// Members are destroyed in reverse order, so the engine and its systems go before the platform
// whose renderer they were given. The render pointer and the drifting transforms are borrowed from
// the engine and its scene.
struct BusyScene {
  Platform platform;
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
  std::vector<Transform*> drifting;

  BusyScene(int sprites, bool sdlOnly) {
    Project().Load(AssetsRoot() + "/project.json");
    PlatformOptions o;
    o.headless = true;
    o.dataDir = "/tmp/glowtrail-bench-render";
    if (std::string err = platform.Init(o); !err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
    engine = std::make_unique<Engine>();
    render = static_cast<RenderSystem*>(&engine->AddSystem(std::make_unique<RenderSystem>(platform.renderer(), sdlOnly)));
    // The UI system is handed the address of the render system's painter, so the render system has
    // to be added first.
    engine->AddSystem(std::make_unique<UISystem>(&render->painter()));
    Scene& scene = *engine->scene();
    // A fixed seed gives the same picture for the same sprite count. The glows draw from this
    // generator after the sprites, so another count, or one more draw in the sprite loop, moves
    // them too.
    Random random(7);

    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<PostPass>()->material = MakeMaterial(Effect::Vignette);

    auto* backdrop = scene.CreateObject("Backdrop")->AddComponent<SpriteRenderer>();
    backdrop->sprite = LoadSprite("backdrop");
    backdrop->sortingLayer.index = SortingLayer::IndexOf("Background");

    const SpriteRef kinds[] = {LoadSprite("halo"), LoadSprite("spark"), LoadSprite("panel"), LoadSprite("button")};
    for (int i = 0; i < sprites; ++i) {
      auto* s = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
      s->sprite = kinds[i % 4];
      s->color = {random.Range(0.6f, 1.0f), random.Range(0.7f, 1.0f), 1, 1};
      Transform& t = s->transform();
      float size = random.Range(0.35f, 0.7f);
      t.SetPosition({random.Range(-8.5f, 8.5f), random.Range(-4.8f, 4.8f), random.Range(-1.0f, 1.0f)});
      t.SetLocalScale({size, size, 1});
      // Remainder 3 also picks the last of the four kinds, so the turned quarter is all "button":
      // 250 of 1000 sprites.
      if (i % 4 == 3) t.SetAngle(random.Range(0.0f, 360.0f));
      drifting.push_back(&t);
    }
    SpriteRef glow = LoadSprite("glow");
    MaterialRef additive = LoadMaterial("Additive");
    for (int i = 0; i < kGlows; ++i) {
      auto* g = scene.CreateObject("Glow")->AddComponent<SpriteRenderer>();
      g->sprite = glow;
      g->sharedMaterial = additive;
      g->sortingLayer.index = SortingLayer::IndexOf("Effects");
      g->color = {1, 0.85f, 0.6f, 0.7f};
      float size = random.Range(0.8f, 1.6f);
      g->transform().SetPosition({random.Range(-8.5f, 8.5f), random.Range(-4.8f, 4.8f), 0});
      g->transform().SetLocalScale({size, size, 1});
    }
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < kLabels; ++i) {
      SceneObject* o = scene.CreateObject("Label", canvas);
      auto* r = o->AddComponent<UIRect>();
      // Integer division picks the row: label 7 is in column 2, row 1, and gets the anchor (0.5,
      // 0.15).
      r->Anchor({(i % 5) * 0.2f + 0.1f, (i / 5) * 0.1f + 0.05f});
      r->size = {240, 40};
      auto* l = o->AddComponent<UILabel>();
      l->text = "Followers " + std::to_string(i) + " / 50";
      l->fontSize = 22;
      l->color = {0.85f, 0.93f, 1, 0.9f};
    }
  }

  // The sideways step cycles through -0.002, 0 and 0.002 by index. Subtracting a float 1 matters,
  // because the unsigned index would wrap below zero. The steps add up over frames, so later
  // frames have the sprites further from their start.
  void Frame() {
    // Everything drifts a little, as it would in play.
    for (size_t i = 0; i < drifting.size(); ++i) drifting[i]->Translate({0.002f * ((i % 3) - 1.0f), 0.001f, 0});
    engine->RunFrame(1.0f / 60.0f);
  }
};

void Run(benchmark::State& state, bool sdlOnly) {
  BusyScene scene(static_cast<int>(state.range(0)), sdlOnly);
  // Drawn before the timed loop, so that the screenshot has a picture and first-frame work stays
  // out of the figures.
  scene.Frame();
  // Static, because the benchmark library may call this function several times per row; both
  // benchmarks share the flag, so one process tries the screenshot once, even if saving fails.
  static bool shotTaken = false;
  if (!shotTaken) {
    const char* env = std::getenv("GLOW_BENCH_SHOT");
    std::string path = env && *env ? env : "render_bench.png";
    if (scene.platform.SaveScreenshot(path)) std::fprintf(stderr, "screenshot: %s\n", path.c_str());
    shotTaken = true;
  }
  for (auto _ : state) scene.Frame();
  // Read once after the loop and reported as they stand, not averaged over the iterations.
  const Painter::Stats& s = scene.render->painter().stats;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
}
void HeadlessFrame(benchmark::State& state) { Run(state, false); }
void HeadlessFrameThroughSdl(benchmark::State& state) { Run(state, true); }
// Rows run in the order given, so 1000 comes first and is the count in the screenshot.
BENCHMARK(HeadlessFrame)->Arg(1000)->Arg(250)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(HeadlessFrameThroughSdl)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
