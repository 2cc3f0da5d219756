// 500 animators, each playing a looping clip with two curves (position and rotation),
// advanced by one frame: the cost of the animation point of a busy level's frame.
#include <benchmark/benchmark.h>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"

namespace {

constexpr int kAnimators = 500;

const char* kMachine = R"({
  "parameters": {"speed": {"type": "float", "default": 1}},
  "states": {"Bob": {"clip": "bob", "loop": true, "speedParam": "speed"}},
  "clips": {"bob": {"length": 2, "tracks": [
    {"property": "position.y", "curve": "smooth", "keys": [[0, 0], [1, 0.3], [2, 0]]},
    {"property": "rotation", "keys": [[0, -5], [1, 5], [2, -5]]}]}}})";

void AnimatorsAdvanceOneFrame(benchmark::State& state) {
  glow::Engine engine;
  auto& system = static_cast<glow::AnimationSystem&>(engine.AddSystem(std::make_unique<glow::AnimationSystem>()));
  std::string error;
  glow::AnimControllerRef machine = glow::ParseAnimController(kMachine, "bench", error);
  if (!machine) {
    state.SkipWithError(error.c_str());
    return;
  }
  glow::Scene& scene = *engine.scene();
  for (int i = 0; i < kAnimators; ++i) {
    auto* a = scene.CreateObject("Follower" + std::to_string(i))->AddComponent<glow::Animator>();
    a->SetController(machine);
    a->SetFloat("speed", 0.8f + 0.001f * i);  // out of step with each other, as in play
  }
  system.Animate(scene, 1.0f / 60.0f);  // every animator enters its state
  for (auto _ : state) system.Animate(scene, 1.0f / 60.0f);
  // Seconds per animator (printed as "95n" for 95 ns).
  state.counters["per_animator"] = benchmark::Counter(static_cast<double>(state.iterations()) * kAnimators,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AnimatorsAdvanceOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
