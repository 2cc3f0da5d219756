// One frame of Level-1-1 in play, headless: the creature is held and steered in wide circles
// through the cave (energy draining, light contacts, the camera following). First the game's
// logic, physics, animation and sound; then the same with drawing on the software renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "engine/anim/anim_system.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/platform.h"
#include "engine/app/runner.h"
#include "engine/app/systems.h"
#include "engine/render/camera.h"
#include "engine/base/assets.h"
#include "engine/runtime/engine.h"
#include "engine/base/project.h"
#include "engine/runtime/report.h"
#include "bench/circling_finger.h"
#include "game/core/game_data.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class LevelFrame {
 public:
  explicit LevelFrame(bool draw) {
    glow::Project().Load(glow::AssetsRoot() + "/project.json");
    glow::PlatformOptions po;
    po.headless = true;
    po.dataDir = std::filesystem::temp_directory_path() / "glowtrail-bench-level";
    error = platform.Init(po);
    GameData::SetAppDataFolder(po.dataDir);
    if (draw) {
      glow::RunOptions ro;
      ro.headless = true;
      glow::InstallSystems(engine, platform, ro);
    } else {
      engine.AddSystem(std::make_unique<glow::PhysicsSystem>());
      engine.AddSystem(std::make_unique<glow::AnimationSystem>());
      glow::AudioDevice::UseSilence();
      engine.AddSystem(std::make_unique<glow::AudioSystem>());
    }
    engine.SetInputSource(std::make_unique<glow_bench::CirclingFinger>(engine));
    for (const auto& e : engine.LoadSceneNow("Level-1-1")) error += e;
    for (int i = 0; i < 150; ++i) engine.RunFrame(kStep);  // under way
    const auto& events = glow::Report().events;
    if (std::none_of(events.begin(), events.end(), [](const auto& e) { return e.name == "LevelStartEventStarted"; }))
      error += "the start pad was not tapped";
  }
  glow::Platform platform;
  glow::Engine engine;
  std::string error;
};

void Run(benchmark::State& state, bool draw) {
  LevelFrame level(draw);
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  for (auto _ : state) level.engine.RunFrame(kStep);
  if (level.engine.sceneName() != "Level-1-1") state.SkipWithError("the level ended during the run");
}

void LevelFrameLogicAndPhysics(benchmark::State& state) { Run(state, false); }
void LevelFrameWithDrawing(benchmark::State& state) { Run(state, true); }
// Fixed counts keep the measurement inside the level: 40 s and 10 s of play, well before
// its time runs out and the game moves on to another scene.
BENCHMARK(LevelFrameLogicAndPhysics)->Unit(benchmark::kMicrosecond)->Iterations(2400)->Repetitions(3);
BENCHMARK(LevelFrameWithDrawing)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
