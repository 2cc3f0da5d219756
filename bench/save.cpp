// Saving and loading the full record (every level of every world, six overworlds): our
// writer and reader, and against Mono's BinaryFormatter on the same data in the same run
// (the save tests' peer program, which times itself after its own warm-up), in rounds
// taken turn about with ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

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

struct Figures {
  double saveUs = 0, loadUs = 0;
};

std::optional<Figures> TimeMono(int n) {
  glow::test::CommandResult run = glow::test::RunNrbfPeer("bench " + std::to_string(n));
  Figures f;
  int bytes = 0;
  if (run.status != 0 || std::sscanf(run.out.c_str(), "bytes %d save_us %lf load_us %lf", &bytes, &f.saveUs, &f.loadUs) != 3)
    return std::nullopt;
  return f;
}

// Ours the way the Mono peer times itself: n saves, then n loads of the same record.
Figures TimeOurs(const PlayData& full, int n) {
  using Clock = std::chrono::steady_clock;
  auto perCall = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
  std::vector<uint8_t> bytes = WritePlayData(full).value();
  const auto t0 = Clock::now();
  for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(WritePlayData(full));
  const auto t1 = Clock::now();
  for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(ReadPlayData(bytes));
  const auto t2 = Clock::now();
  return {perCall(t1 - t0), perCall(t2 - t1)};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Rounds of Mono's BinaryFormatter and ours on the same record, one after the other, so that
// both see the same machine; the ratios are the medians of the rounds' ratios.
void BM_AgainstMono(benchmark::State& state) {
  if (!glow::test::HasNrbfPeer()) {
    state.SkipWithError("the Mono peer of the save tests is not built");
    return;
  }
  constexpr int kCalls = 2000;
  const PlayData full = Samples::Full();
  std::vector<double> monoSave, monoLoad, ourSave, ourLoad, saveRatio, loadRatio;
  for (auto _ : state) {
    std::optional<Figures> mono = TimeMono(kCalls);
    if (!mono) {
      state.SkipWithError("the Mono peer failed");
      return;
    }
    const Figures ours = TimeOurs(full, kCalls);
    monoSave.push_back(mono->saveUs);
    monoLoad.push_back(mono->loadUs);
    ourSave.push_back(ours.saveUs);
    ourLoad.push_back(ours.loadUs);
    saveRatio.push_back(mono->saveUs / ours.saveUs);
    loadRatio.push_back(mono->loadUs / ours.loadUs);
  }
  state.counters["mono_save_us"] = Median(monoSave);
  state.counters["mono_load_us"] = Median(monoLoad);
  state.counters["save_us"] = Median(ourSave);
  state.counters["load_us"] = Median(ourLoad);
  state.counters["save_x_faster"] = Median(saveRatio);
  state.counters["load_x_faster"] = Median(loadRatio);
}
BENCHMARK(BM_AgainstMono)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
