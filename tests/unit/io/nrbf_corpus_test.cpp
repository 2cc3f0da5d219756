// Every file of the fuzz corpus (unit/io/corpus: the runtime's samples, odd inputs and what
// the fuzzer found) through the reader on every run, with the fuzzer's own checks.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/nrbf_binder.h"
#include "tests/unit/io/nrbf_records.h"

namespace glow::nrbf {
namespace {

TEST(NrbfCorpus, EveryFileReadsOrFailsCleanlyAndRewritesStably) {
  Binder binder;
  mirror::BindSaveRecords(binder);
  std::filesystem::path corpus = std::filesystem::path(GLOW_TEST_DATA) / "unit" / "io" / "corpus";
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ++files;
    Result<Graph> graph = Read(bytes);
    // The runtime's own files must read; the others may or may not.
    if (name.rfind("mono-", 0) == 0) {
      ASSERT_TRUE(graph.ok()) << graph.error().message;
    }
    if (!graph) continue;
    (void)binder.FromGraph<mirror::PlayData>(graph.value());
    (void)binder.FromGraph<mirror::SocialDataEntity>(graph.value());
    Result<std::vector<uint8_t>> written = Write(graph.value());
    if (!written) continue;
    Result<Graph> again = Read(written.value());
    ASSERT_TRUE(again.ok()) << again.error().message;
    Result<std::vector<uint8_t>> writtenAgain = Write(again.value());
    ASSERT_TRUE(writtenAgain.ok()) << writtenAgain.error().message;
    EXPECT_EQ(writtenAgain.value(), written.value());
  }
  EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace glow::nrbf
