// Fuzzes the reader of the binary object-graph format (save files). Beyond "no crash, no
// leak, no runaway allocation", it checks that whatever the reader accepts and the writer
// can write reads back and writes again to the very same bytes, and runs the binder of the
// save records over every graph.
#include <cstdlib>

#include "engine/io/nrbf_binder.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_type_name.h"
#include "engine/io/nrbf_writer.h"
#include "tests/unit/io/nrbf_records.h"

namespace nrbf = glow::nrbf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nrbf::Result<nrbf::Graph> graph = nrbf::Read({data, size});
  if (!graph) return 0;
  for (const nrbf::ClassLayout& layout : graph.value().layouts) nrbf::BareTypeName(layout.name);

  static const nrbf::Binder binder = [] {
    nrbf::Binder b;
    nrbf::mirror::BindSaveRecords(b);
    return b;
  }();
  (void)binder.FromGraph<nrbf::mirror::PlayData>(graph.value());
  (void)binder.FromGraph<nrbf::mirror::SocialDataEntity>(graph.value());

  nrbf::Result<std::vector<uint8_t>> bytes = nrbf::Write(graph.value());
  if (!bytes) return 0;  // e.g. a struct that refers to itself: readable, but not writable
  nrbf::Result<nrbf::Graph> again = nrbf::Read(bytes.value());
  if (!again) std::abort();
  nrbf::Result<std::vector<uint8_t>> bytesAgain = nrbf::Write(again.value());
  if (!bytesAgain || bytesAgain.value() != bytes.value()) std::abort();
  return 0;
}
