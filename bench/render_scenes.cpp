// Every shipped scene drawn at 1280 x 720 by the software renderer, headless: the title,
// the overworld, the levels, the cinematics and the status screen as a player sees them
// two seconds in (the level ones waiting at the start pad). The frame is timed whole
// (logic, physics, animation and drawing), against a budget of 12 ms.
// GLOW_BENCH_SHOTS=DIR writes each scene's picture there to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/app/runner.h"
#include "engine/app/systems.h"
#include "engine/base/assets.h"
#include "engine/runtime/engine.h"
#include "engine/base/project.h"
#include "game/core/game_data.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void SceneFrame(benchmark::State& state, const std::string& name) {
  glow::Project().Load(glow::AssetsRoot() + "/project.json");
  glow::Platform platform;
  glow::PlatformOptions po;
  po.headless = true;
  po.dataDir = std::filesystem::temp_directory_path() / "glowtrail-bench-scenes";
  if (std::string err = platform.Init(po); !err.empty()) {
    state.SkipWithError(err.c_str());
    return;
  }
  GameData::SetAppDataFolder(po.dataDir);
  glow::Engine engine;
  glow::RunOptions ro;
  ro.headless = true;
  glow::InstallSystems(engine, platform, ro);
  std::string errors;
  for (const auto& e : engine.LoadSceneNow(name)) errors += e;
  if (!errors.empty()) {
    state.SkipWithError(errors.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) engine.RunFrame(kStep);  // past fades and intros
  if (const char* dir = std::getenv("GLOW_BENCH_SHOTS"); dir && *dir)
    platform.SaveScreenshot(std::string(dir) + "/" + name + ".png");
  for (auto _ : state) engine.RunFrame(kStep);
  state.SetLabel(engine.sceneName());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(glow::AssetsRoot() + "/scenes"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    benchmark::RegisterBenchmark(("SceneFrame/" + name).c_str(), SceneFrame, name)->Unit(benchmark::kMillisecond)->MinTime(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
