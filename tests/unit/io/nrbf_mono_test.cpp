// Interop with Mono's BinaryFormatter, the reference writer and reader of the format: we read
// what it writes field for field, write byte for byte what it writes for the same records,
// and it reads what we write into the same canonical text as its own files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/nrbf_binder.h"
#include "tests/unit/io/nrbf_samples.h"

#ifndef GLOW_NRBF_MONO_PEER
#define GLOW_NRBF_MONO ""
#define GLOW_NRBF_MONO_PEER ""
#endif

namespace glow::nrbf {
namespace {

namespace fs = std::filesystem;
using samples::PlayData;
using samples::SocialDataEntity;

const char* const kRuntimeFiles[] = {"fresh.dat",  "full.dat",         "partial.dat",
                                     "social.dat", "social-empty.dat", "formats.dat"};

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

class NrbfMono : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Available()) return;
    dir_ = fs::temp_directory_path() / ("glow-nrbf-mono-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "ours");
    Run("write '" + (dir_ / "theirs").string() + "'");
  }
  static void TearDownTestSuite() {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void SetUp() override {
    if (!Available()) GTEST_SKIP() << "mono and mcs were not found when the build was configured";
    samples::BindSaveRecords(binder_);
  }

  static bool Available() { return *GLOW_NRBF_MONO_PEER != '\0'; }

  // Runs the peer program; its standard output.
  static std::string Run(const std::string& arguments) {
    std::string command =
        std::string("'") + GLOW_NRBF_MONO + "' '" + GLOW_NRBF_MONO_PEER + "' " + arguments;
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
      EXPECT_EQ(pclose(pipe), 0) << command;
    } else {
      ADD_FAILURE() << "cannot run " << command;
    }
    return out;
  }

  static std::vector<uint8_t> Theirs(const char* name) { return FileBytes(dir_ / "theirs" / name); }

  template <class T>
  T LoadTheirs(const char* name) {
    Result<T> value = binder_.Load<T>(Theirs(name));
    EXPECT_TRUE(value.ok()) << name << ": " << value.error().message;
    return value ? value.value() : T{};
  }

  static fs::path dir_;
  Binder binder_;
};

fs::path NrbfMono::dir_;

TEST_F(NrbfMono, ReadsTheRuntimesFilesFieldForField) {
  EXPECT_EQ(LoadTheirs<PlayData>("fresh.dat"), PlayData{});
  EXPECT_EQ(LoadTheirs<PlayData>("full.dat"), samples::Full());
  EXPECT_EQ(LoadTheirs<PlayData>("partial.dat"), samples::Partial());
  EXPECT_EQ(LoadTheirs<SocialDataEntity>("social.dat"), samples::Social());
  EXPECT_EQ(LoadTheirs<SocialDataEntity>("social-empty.dat"), SocialDataEntity{});
}

TEST_F(NrbfMono, WritesTheSameBytesAsTheRuntimeForTheSameRecords) {
  EXPECT_EQ(binder_.Save(PlayData{}).value(), Theirs("fresh.dat"));
  EXPECT_EQ(binder_.Save(samples::Full()).value(), Theirs("full.dat"));
  EXPECT_EQ(binder_.Save(samples::Partial()).value(), Theirs("partial.dat"));
  EXPECT_EQ(binder_.Save(samples::Social()).value(), Theirs("social.dat"));
  EXPECT_EQ(binder_.Save(SocialDataEntity{}).value(), Theirs("social-empty.dat"));
}

TEST_F(NrbfMono, RewritesEveryFileOfTheRuntimeByteForByte) {
  for (const char* name : kRuntimeFiles) {
    std::vector<uint8_t> bytes = Theirs(name);
    Result<Graph> graph = Read(bytes);
    ASSERT_TRUE(graph.ok()) << name << ": " << graph.error().message;
    Result<std::vector<uint8_t>> again = Write(graph.value());
    ASSERT_TRUE(again.ok()) << name << ": " << again.error().message;
    EXPECT_EQ(again.value(), bytes) << name;
  }
}

TEST_F(NrbfMono, TheRuntimeReadsWhatWeWrite) {
  fs::path ours = dir_ / "ours";
  WriteFile(ours / "fresh.dat", binder_.Save(PlayData{}).value());
  WriteFile(ours / "full.dat", binder_.Save(samples::Full()).value());
  WriteFile(ours / "partial.dat", binder_.Save(samples::Partial()).value());
  WriteFile(ours / "social.dat", binder_.Save(samples::Social()).value());
  WriteFile(ours / "social-empty.dat", binder_.Save(SocialDataEntity{}).value());
  // The general graph: every record type, written by us from what we read.
  Result<Graph> formats = Read(Theirs("formats.dat"));
  ASSERT_TRUE(formats.ok()) << formats.error().message;
  WriteFile(ours / "formats.dat", Write(formats.value()).value());

  std::string files;
  for (const char* name : kRuntimeFiles) files += " '" + (ours / name).string() + "'";
  std::string ourText = Run("dump" + files);
  std::string theirFiles;
  for (const char* name : kRuntimeFiles)
    theirFiles += " '" + (dir_ / "theirs" / name).string() + "'";
  std::string theirText = Run("dump" + theirFiles);
  EXPECT_EQ(ourText.find("ERROR"), std::string::npos) << ourText;
  EXPECT_NE(ourText.find("Level-5-8"), std::string::npos);
  EXPECT_EQ(ourText, theirText);
}

TEST_F(NrbfMono, TheGeneralGraphHoldsEveryKindOfValue) {
  Result<Graph> read = Read(Theirs("formats.dat"));
  ASSERT_TRUE(read.ok()) << read.error().message;
  const Graph& g = read.value();
  const ClassNode& root = std::get<ClassNode>(g.nodes[g.root]);
  auto member = [&](const char* name) {
    const Value* value = g.Member(root, name);
    EXPECT_TRUE(value) << name;
    return value ? *value : Value{};
  };
  EXPECT_EQ(member("u64"), Value{UINT64_MAX});
  EXPECT_EQ(member("s8"), Value{int8_t{-128}});
  EXPECT_EQ(member("c"), Value{Char{u'\u00E9'}});
  EXPECT_EQ(member("dec"), Value{*Decimal::Parse("-79228162514264337593543950335")});
  EXPECT_EQ(member("span"), Value{TimeSpan{-15000000}});
  EXPECT_EQ(std::get<DateTime>(member("date")).raw >> 62, 1u) << "a UTC date";
  EXPECT_EQ(member("boxed"), Value{2.5});
  EXPECT_EQ(std::get<Ref>(member("self")).node, g.root);
  // Declared by an interface, so by the class of what it held: a string in a class's place.
  const StringNode* comparable = g.StringAt(member("comparable"));
  ASSERT_TRUE(comparable);
  EXPECT_EQ(comparable->text, "by interface");
  EXPECT_EQ(std::get<Ref>(member("text")), std::get<Ref>(member("boxedText")));
  const ClassNode* point = g.ClassAt(member("point"));
  ASSERT_TRUE(point);
  EXPECT_TRUE(point->valueType);
  const ClassNode* boxedPoint = g.ClassAt(member("boxedPoint"));
  ASSERT_TRUE(boxedPoint);
  EXPECT_FALSE(boxedPoint->valueType) << "a boxed struct is an object of its own";
  const ArrayNode* objects = g.ArrayAt(member("objects"));
  ASSERT_TRUE(objects);
  ASSERT_EQ(objects->items.size(), 300u);
  EXPECT_EQ(objects->items[299], Value{true});
  EXPECT_TRUE(IsNull(objects->items[298]));
  const ArrayNode* chars = g.ArrayAt(member("chars"));
  ASSERT_TRUE(chars);
  EXPECT_EQ(chars->items.back(), Value{Char{0xDE00}});
  const ArrayNode* offset = g.ArrayAt(member("offset"));
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->shape, BinaryArrayType::SingleOffset);
  EXPECT_EQ(offset->lowerBounds, std::vector<int32_t>{5});
  const ArrayNode* grid = g.ArrayAt(member("grid"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(grid->items[5], Value{6});
}

}  // namespace
}  // namespace glow::nrbf
