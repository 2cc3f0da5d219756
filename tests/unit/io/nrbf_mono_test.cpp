// Interop with Mono's BinaryFormatter, the reference writer and reader of the format: we read
// what it writes field for field, write byte for byte what it writes for the same records,
// and it reads what we write into the same canonical text as its own files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/nrbf_binder.h"
#include "tests/support/nrbf_peer.h"
#include "tests/support/run_command.h"
#include "tests/support/test_world.h"
#include "tests/unit/io/nrbf_records.h"

namespace glow::nrbf {
namespace {

namespace fs = std::filesystem;
using mirror::PlayData;
using mirror::Samples;
using mirror::SocialDataEntity;
using glow::test::FileBytes;
using glow::test::HasNrbfPeer;
using glow::test::Quoted;
using glow::test::RunNrbfPeer;
using glow::test::WriteBytes;

// Checks the engine's NRBF code against files that an external peer program writes. The suite
// setup has the peer write its files once into a shared directory, and the tests then only read
// from there. Some tests go through the binder to typed records, the others through Read and Write
// on the untyped graph. Each test gets its own binder, bound in SetUp, and is skipped when no peer
// is configured.
const char* const kRuntimeFiles[] = {"fresh.dat",  "full.dat",         "partial.dat",
                                     "social.dat", "social-empty.dat", "formats.dat"};

class NrbfMono : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Nothing is skipped here: the suite setup only returns early, and SetUp does the skipping for
    // each test. The directory path then stays empty.
    if (!HasNrbfPeer()) return;
    dir_ = glow::test::TempDir("nrbf-mono");
    fs::create_directories(dir_ / "ours");
    ASSERT_EQ(RunNrbfPeer("write " + Quoted((dir_ / "theirs").string())).status, 0);
  }
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so no test touches the empty directory
    // path.
    if (!HasNrbfPeer()) GTEST_SKIP() << "mono and mcs were not found when the build was configured";
    mirror::BindSaveRecords(binder_);
  }

  static std::vector<uint8_t> Theirs(const char* name) { return FileBytes(dir_ / "theirs" / name); }

  template <class T>
  T LoadTheirs(const char* name) {
    Result<T> value = binder_.Load<T>(Theirs(name));
    // The streamed message is evaluated only when the check fails, so error() is not called on a
    // good result.
    EXPECT_TRUE(value.ok()) << name << ": " << value.error().message;
    // After a failed load the caller still gets a default record to compare. For a sample that
    // equals the default that comparison passes, so it is the check above that marks the test as
    // failed.
    return value ? value.value() : T{};
  }

  static fs::path dir_;
  Binder binder_;
};

// Static, because the files are written once for the suite while gtest creates a new fixture
// object for each test.
fs::path NrbfMono::dir_;

TEST_F(NrbfMono, ReadsTheRuntimesFilesFieldForField) {
  // A default-constructed record stands for a fresh save, so the member defaults in the mirror
  // structs are part of what is tested.
  EXPECT_EQ(LoadTheirs<PlayData>("fresh.dat"), PlayData{});
  EXPECT_EQ(LoadTheirs<PlayData>("full.dat"), Samples::Full());
  EXPECT_EQ(LoadTheirs<PlayData>("partial.dat"), Samples::Partial());
  EXPECT_EQ(LoadTheirs<SocialDataEntity>("social.dat"), save_samples::Social<SocialDataEntity>());
  EXPECT_EQ(LoadTheirs<SocialDataEntity>("social-empty.dat"), SocialDataEntity{});
}

TEST_F(NrbfMono, WritesTheSameBytesAsTheRuntimeForTheSameRecords) {
  EXPECT_EQ(binder_.Save(PlayData{}).value(), Theirs("fresh.dat"));
  EXPECT_EQ(binder_.Save(Samples::Full()).value(), Theirs("full.dat"));
  EXPECT_EQ(binder_.Save(Samples::Partial()).value(), Theirs("partial.dat"));
  EXPECT_EQ(binder_.Save(save_samples::Social<SocialDataEntity>()).value(), Theirs("social.dat"));
  EXPECT_EQ(binder_.Save(SocialDataEntity{}).value(), Theirs("social-empty.dat"));
}

TEST_F(NrbfMono, RewritesEveryFileOfTheRuntimeByteForByte) {
  // Walks the directory instead of the list of names, so a file the peer starts to write is
  // covered without a change here.
  for (const auto& entry : fs::directory_iterator(dir_ / "theirs")) {
    const std::string name = entry.path().filename().string();
    std::vector<uint8_t> bytes = FileBytes(entry.path());
    // Goes through the graph and not the binder, so files without a bound record type, such as
    // formats.dat, take part too.
    Result<Graph> graph = Read(bytes);
    ASSERT_TRUE(graph.ok()) << name << ": " << graph.error().message;
    Result<std::vector<uint8_t>> again = Write(graph.value());
    ASSERT_TRUE(again.ok()) << name << ": " << again.error().message;
    EXPECT_EQ(again.value(), bytes) << name;
  }
}

TEST_F(NrbfMono, TheRuntimeReadsWhatWeWrite) {
  fs::path ours = dir_ / "ours";
  WriteBytes(ours / "fresh.dat", binder_.Save(PlayData{}).value());
  WriteBytes(ours / "full.dat", binder_.Save(Samples::Full()).value());
  WriteBytes(ours / "partial.dat", binder_.Save(Samples::Partial()).value());
  WriteBytes(ours / "social.dat", binder_.Save(save_samples::Social<SocialDataEntity>()).value());
  WriteBytes(ours / "social-empty.dat", binder_.Save(SocialDataEntity{}).value());
  // The general graph: every record type, written by us from what we read.
  Result<Graph> formats = Read(Theirs("formats.dat"));
  ASSERT_TRUE(formats.ok()) << formats.error().message;
  WriteBytes(ours / "formats.dat", Write(formats.value()).value());

  std::string ourFiles, theirFiles;
  // Both lists are built in the same order, because the dumps are compared as one text each. The
  // leading space separates each path from the one before and from the command word.
  for (const char* name : kRuntimeFiles) {
    ourFiles += " " + Quoted((ours / name).string());
    theirFiles += " " + Quoted((dir_ / "theirs" / name).string());
  }
  glow::test::CommandResult ourText = RunNrbfPeer("dump" + ourFiles);
  glow::test::CommandResult theirText = RunNrbfPeer("dump" + theirFiles);
  ASSERT_EQ(ourText.status, 0);
  ASSERT_EQ(theirText.status, 0);
  // Equal dumps alone would not prove much: both could hold the same error or be empty. This line
  // rules out errors and the next one asks for a level name that must appear in the text.
  EXPECT_EQ(ourText.out.find("ERROR"), std::string::npos) << ourText.out;
  EXPECT_NE(ourText.out.find("Level-5-8"), std::string::npos);
  EXPECT_EQ(ourText.out, theirText.out);
}

TEST_F(NrbfMono, TheGeneralGraphHoldsEveryKindOfValue) {
  Result<Graph> read = Read(Theirs("formats.dat"));
  ASSERT_TRUE(read.ok()) << read.error().message;
  const Graph& g = read.value();
  const ClassNode& root = std::get<ClassNode>(g.nodes[g.root]);
  // Copies the value out and gives a null value for a missing member, so one absent name is
  // reported and the simple comparisons after it still run.
  auto member = [&](const char* name) {
    const Value* value = g.Member(root, name);
    EXPECT_TRUE(value) << name;
    return value ? *value : Value{};
  };
  EXPECT_EQ(member("u64"), Value{UINT64_MAX});
  EXPECT_EQ(member("s8"), Value{int8_t{-128}});
  EXPECT_EQ(member("c"), Value{Char{u'\u00E9'}});
  // The lowest decimal: its digits are 2^96 - 1, the largest 96-bit number.
  EXPECT_EQ(member("dec"), Value{*Decimal::Parse("-79228162514264337593543950335")});
  // Ticks are 100 ns each, so -15000000 is minus one and a half seconds.
  EXPECT_EQ(member("span"), Value{TimeSpan{-15000000}});
  // The top two bits of the raw value hold the kind of date and the other 62 the ticks, so the
  // shift leaves the kind alone.
  EXPECT_EQ(std::get<DateTime>(member("date")).raw >> 62, 1u) << "a UTC date";
  EXPECT_EQ(member("boxed"), Value{2.5});
  EXPECT_EQ(std::get<Ref>(member("self")).node, g.root);
  // Declared by an interface, so by the class of what it held: a string in a class's place.
  const StringNode* comparable = g.StringAt(member("comparable"));
  ASSERT_TRUE(comparable);
  EXPECT_EQ(comparable->text, "by interface");
  // Two members hold one string object, so both must refer to the same node and not just to equal
  // text.
  EXPECT_EQ(std::get<Ref>(member("text")), std::get<Ref>(member("boxedText")));
  const ClassNode* point = g.ClassAt(member("point"));
  ASSERT_TRUE(point);
  EXPECT_TRUE(point->valueType);
  const ClassNode* boxedPoint = g.ClassAt(member("boxedPoint"));
  ASSERT_TRUE(boxedPoint);
  EXPECT_FALSE(boxedPoint->valueType) << "a boxed struct is an object of its own";
  const ArrayNode* objects = g.ArrayAt(member("objects"));
  ASSERT_TRUE(objects);
  // Fatal on purpose: the next checks index up to 299, which is the last of 300 items.
  ASSERT_EQ(objects->items.size(), 300u);
  EXPECT_EQ(objects->items[299], Value{true});
  EXPECT_TRUE(IsNull(objects->items[298]));
  const ArrayNode* chars = g.ArrayAt(member("chars"));
  ASSERT_TRUE(chars);
  // The last item is the low half of a surrogate pair, since a character beyond U+FFFF takes two
  // items.
  EXPECT_EQ(chars->items.back(), Value{Char{0xDE00}});
  const ArrayNode* offset = g.ArrayAt(member("offset"));
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->shape, BinaryArrayType::SingleOffset);
  EXPECT_EQ(offset->lowerBounds, std::vector<int32_t>{5});
  const ArrayNode* grid = g.ArrayAt(member("grid"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 3}));
  // Items of every dimension lie in one flat list: lengths 2 and 3 make 6 items, so index 5 is the
  // last cell.
  EXPECT_EQ(grid->items[5], Value{6});
}

}  // namespace
}  // namespace glow::nrbf
