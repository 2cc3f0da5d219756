// Writing and reading the full save record (every level of every world, six overworlds) in
// the binary object-graph format: through the binder (record <-> bytes) and at graph level.
// The runtime's figures for the same data come from the interop peer:
//   mono build/tests/nrbf_mono/Assembly-CSharp.exe bench 5000
#include <benchmark/benchmark.h>

#include "engine/io/nrbf_binder.h"
#include "tests/unit/io/nrbf_records.h"

namespace nrbf = glow::nrbf;

namespace {

const nrbf::Binder& SaveBinder() {
  static const nrbf::Binder binder = [] {
    nrbf::Binder b;
    nrbf::mirror::BindSaveRecords(b);
    return b;
  }();
  return binder;
}

void BM_NrbfSaveFullRecord(benchmark::State& state) {
  const nrbf::mirror::PlayData data = nrbf::mirror::Samples::Full();
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = SaveBinder().Save(data);
    size = bytes.value().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_NrbfSaveFullRecord);

void BM_NrbfLoadFullRecord(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveBinder().Save(nrbf::mirror::Samples::Full()).value();
  for (auto _ : state) {
    auto data = SaveBinder().Load<nrbf::mirror::PlayData>(bytes);
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfLoadFullRecord);

void BM_NrbfWriteGraph(benchmark::State& state) {
  const nrbf::Graph graph = SaveBinder().ToGraph(nrbf::mirror::Samples::Full()).value();
  for (auto _ : state) {
    auto bytes = nrbf::Write(graph);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_NrbfWriteGraph);

void BM_NrbfReadGraph(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveBinder().Save(nrbf::mirror::Samples::Full()).value();
  for (auto _ : state) {
    auto graph = nrbf::Read(bytes);
    benchmark::DoNotOptimize(graph);
  }
}
BENCHMARK(BM_NrbfReadGraph);

}  // namespace

BENCHMARK_MAIN();
