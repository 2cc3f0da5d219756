// The cost of the frame loop itself: behaviours ticking, and by-name messages.
#include <benchmark/benchmark.h>

#include "engine/runtime/engine.h"
#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"

namespace {

class Ticker : public glow::Behaviour {
 public:
  float phase = 0;
  int hits = 0;
  static void Describe(glow::ClassBuilder<Ticker>& c) { c.Op("Hit", &Ticker::Hit).Op("HitWith", &Ticker::HitWith); }
  void Update() override { phase += 0.5f; }
  void Hit() { ++hits; }
  void HitWith(int v) { hits += v; }
};

class Other : public glow::Behaviour {};

// One frame with N behaviours ticking (update only; no physics step due in this frame).
void BM_FrameWithBehaviours(benchmark::State& state) {
  glow::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.scene()->CreateObject("T")->AddComponent<Ticker>();
  engine.RunFrame(0.001f);  // first frames
  for (auto _ : state) engine.RunFrame(0.001f);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One by-name message to an object with three behaviours, one of which answers.
void BM_SendMessage(benchmark::State& state) {
  glow::Engine engine;
  auto* o = engine.scene()->CreateObject("Target");
  o->AddComponent<Other>();
  o->AddComponent<Other>();
  auto* t = o->AddComponent<Ticker>();
  for (auto _ : state) glow::SendMessage(o, "Hit");
  benchmark::DoNotOptimize(t->hits);
}
BENCHMARK(BM_SendMessage);

void BM_SendMessageWithPayload(benchmark::State& state) {
  glow::Engine engine;
  auto* o = engine.scene()->CreateObject("Target");
  auto* t = o->AddComponent<Ticker>();
  glow::Payload p(3);
  for (auto _ : state) glow::SendMessage(o, "HitWith", p);
  benchmark::DoNotOptimize(t->hits);
}
BENCHMARK(BM_SendMessageWithPayload);

}  // namespace

GLOW_COMPONENT(Ticker)

BENCHMARK_MAIN();
