// Saving and loading the full record (every level of every world, six overworlds): our
// writer and reader against Mono's BinaryFormatter on the same data, in one run. The Mono
// rows come from the save tests' peer program, timed by itself (its own warm-up included)
// and shown with the time it measured per save or load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "game/core/game_data.h"
#include "game/core/save_format.h"
#include "tests/support/nrbf_peer.h"
#include "tests/unit/core/game_samples.h"

namespace {

using core_test::Samples;
using core_test::SaveBytes;

void BM_SaveFullRecord(benchmark::State& state) {
  const PlayData full = Samples::Full();
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = WritePlayData(full);
    size = bytes.value().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveBytes(Samples::Full());
  for (auto _ : state) {
    auto data = ReadPlayData(bytes);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

// The whole of GameData::Save: the bytes, the temporary file flushed to the disk, the rename.
void BM_GameDataSaveToFile(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path() / ("glow-bench-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    GameData writer(dir);
    const PlayData full = Samples::Full();
    for (const auto& [name, data] : full.levelDataDict.entries()) writer.SetLevelData(name, data);
    for (const auto& [name, data] : full.overworldDataDict.entries()) writer.SetOverworldData(name, data);
    for (auto _ : state) benchmark::DoNotOptimize(writer.Save());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameDataSaveToFile)->Unit(benchmark::kMicrosecond);

struct MonoFigures {
  double saveUs = 0, loadUs = 0;
};

std::optional<MonoFigures> RunMono() {
  if (!glow::test::HasNrbfPeer()) return std::nullopt;
  glow::test::CommandResult run = glow::test::RunNrbfPeer("bench 5000");
  MonoFigures figures;
  int bytes = 0;
  int read = std::sscanf(run.out.c_str(), "bytes %d save_us %lf load_us %lf", &bytes, &figures.saveUs, &figures.loadUs);
  if (run.status != 0 || read != 3) return std::nullopt;
  return figures;
}

void Replay(benchmark::State& state, double microseconds) {
  for (auto _ : state) state.SetIterationTime(microseconds * 1e-6);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (std::optional<MonoFigures> mono = RunMono()) {
    benchmark::RegisterBenchmark("BM_MonoSaveFullRecord", Replay, mono->saveUs)
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MonoLoadFullRecord", Replay, mono->loadUs)
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
  } else {
    std::fprintf(stderr, "Mono's figures are left out: the Mono peer of the save tests is not built or failed\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
