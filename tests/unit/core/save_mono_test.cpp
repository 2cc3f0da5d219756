// The save files against Mono's BinaryFormatter, the runtime the original saves came from:
// we read its files field for field, write the same bytes for the same records, and it
// reads ours back as its own. Fresh, full, absent strings, non-ASCII names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/core/game_data.h"
#include "game/core/save_format.h"
#include "support/nrbf_peer.h"
#include "support/run_command.h"
#include "support/test_world.h"
#include "unit/core/game_samples.h"

namespace {

namespace fs = std::filesystem;
using glow::test::FileBytes;
using glow::test::HasNrbfPeer;
using glow::test::Quoted;
using glow::test::RunNrbfPeer;
using core_test::Samples;
using core_test::SaveBytes;

// Pairs a file name with the function that builds the same records on our side. The name serves
// both for the file the peer writes and for the folder our own save goes into.
struct Sample {
  const char* file;
  PlayData (*make)();
};
const Sample kSamples[] = {{"fresh.dat", [] { return PlayData{}; }},
                           {"full.dat", Samples::Full},
                           {"absent.dat", Samples::Absent},
                           {"nonascii.dat", Samples::NonAscii}};

class SaveMono : public ::testing::Test {
 protected:
  // Runs once for the suite: the peer writes its sample files into one folder, which the tests
  // only read. Without a peer it returns with `theirs_` empty, and SetUp then skips each test
  // before the folder is used.
  static void SetUpTestSuite() {
    if (!HasNrbfPeer()) return;
    theirs_ = glow::test::TempDir("core-mono-theirs");
    ASSERT_EQ(RunNrbfPeer("write " + Quoted(theirs_)).status, 0);
  }
  void SetUp() override {
    if (!HasNrbfPeer()) GTEST_SKIP() << "mono and mcs were not found when the build was configured";
  }

  static std::vector<uint8_t> Theirs(const char* file) { return FileBytes(fs::path(theirs_) / file); }

  // Static because Google Test builds a new fixture object for each test, while the folder has to
  // outlast them all.
  static std::string theirs_;
};

std::string SaveMono::theirs_;

TEST_F(SaveMono, WeReadTheRuntimesSavesFieldForField) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    glow::nrbf::Result<PlayData> read = ReadPlayData(Theirs(s.file));
    ASSERT_TRUE(read.ok()) << read.error().message;
    // Both sides go through our own writer, so one comparison covers all that it writes.
    EXPECT_EQ(SaveBytes(read.value()), SaveBytes(s.make()));
  }
  // A few fields by eye, so a mistake shared by both sides of the comparison shows too.
  PlayData full = ReadPlayData(Theirs("full.dat")).value();
  ASSERT_EQ(full.levelDataDict.size(), 48u);
  EXPECT_EQ(full.levelDataDict.Keys().back(), "T-1");
  // The first star follows the pointer Find returns, the second the record's own pointer, which
  // may be null, as in the absent sample below.
  const LevelData& level = **full.levelDataDict.Find("Level-2-3");
  EXPECT_EQ(level.name, "Level-2-3");
  EXPECT_EQ(level.followerAlive, 10 + 10 % 5);
  // The operators run from left to right: 70 % 60 is 10, so the time is 10.25.
  EXPECT_FLOAT_EQ(level.timeNeeded, 10 * 7 % 60 + 0.25f);
  EXPECT_EQ(full.overworldDataDict.size(), 6u);
  // The largest 32-bit value, under a name whose last character takes four bytes in UTF-8 and a
  // surrogate pair in UTF-16.
  EXPECT_EQ(*full.addons.Find("emoji-\U0001F600"), INT32_MAX);
  PlayData absent = ReadPlayData(Theirs("absent.dat")).value();
  EXPECT_EQ(absent.currentOverworld, std::nullopt);
  EXPECT_EQ((*absent.levelDataDict.Find("Level-1-1"))->name, std::nullopt);
  // Three kinds of absence stay apart: a null string in the save, a record whose name is null, and
  // here a name that is listed but has no record.
  EXPECT_EQ(*absent.levelDataDict.Find("Level-1-2"), nullptr);
  PlayData names = ReadPlayData(Theirs("nonascii.dat")).value();
  EXPECT_EQ(names.currentOverworld, "\u00DCberwelt-1");
  EXPECT_TRUE(names.levelDataDict.Has("Level-\U0001F31F"));
}

TEST_F(SaveMono, WeWriteWhatTheRuntimeWritesForTheSameRecords) {
  for (const Sample& s : kSamples) {
    // Compares whole files, so the order of records and the layout must match too, not only the
    // values.
    EXPECT_EQ(SaveBytes(s.make()), Theirs(s.file)) << s.file;
  }
}

TEST_F(SaveMono, TheRuntimeReadsOurSavesAsItReadsItsOwn) {
  const std::string ours = glow::test::TempDir("core-mono-ours");
  std::string ourFiles, theirFiles;
  for (const Sample& s : kSamples) {
    // Written the way the game writes them, through the save store.
    fs::path folder = fs::path(ours) / s.file;
    fs::create_directories(folder);
    glow::test::WriteBytes(folder / "playData.dat", SaveBytes(s.make()));
    // The store loads the file just laid down and saves it again, so the bytes the peer reads have
    // passed through both our reader and our writer.
    GameData store(folder.string());
    ASSERT_TRUE(store.Save());
    ourFiles += " " + Quoted(store.path());
    // Both lists grow in the same order, so that the two dumps line up sample by sample.
    theirFiles += " " + Quoted((fs::path(theirs_) / s.file).string());
  }
  glow::test::CommandResult ourText = RunNrbfPeer("dump" + ourFiles);
  glow::test::CommandResult theirText = RunNrbfPeer("dump" + theirFiles);
  ASSERT_EQ(ourText.status, 0);
  EXPECT_EQ(ourText.out.find("ERROR"), std::string::npos) << ourText.out;
  // Shows that the dump has real content; two empty dumps would also compare equal.
  EXPECT_NE(ourText.out.find("\"Level-5-8\""), std::string::npos);
  // The dumps name each file; only the names differ.
  auto body = [](std::string text) {
    // Cuts from each "== " up to the line's end and keeps the newline: "== /a/full.dat" leaves an
    // empty line. On a last line without a newline, the cut runs to the end of the text.
    for (size_t at = 0; (at = text.find("== ", at)) != std::string::npos;) text.erase(at, text.find('\n', at) - at);
    return text;
  };
  EXPECT_EQ(body(ourText.out), body(theirText.out));
}

TEST_F(SaveMono, TheGameLoadsTheRuntimesSaveWithoutRepair) {
  const std::string dir = glow::test::TempDir("core-mono-game");
  glow::test::WriteBytes(fs::path(dir) / "playData.dat", Theirs("full.dat"));
  GameData store(dir);
  EXPECT_EQ(store.GetCurrentLevel(), "Level-5-8");
  EXPECT_EQ(store.GetOverworldDataAsArray().size(), 6u);
  // A save whose end is off gets a copy put beside it on loading. A single file in the folder
  // means that this one was accepted as it is.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
