// The social data file: its round trip, what is left when it cannot be read, and its
// agreement with the runtime (Mono's BinaryFormatter) both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "game/services/local_games_service.h"
#include "game/services/social_data.h"
#include "support/nrbf_peer.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using glow::test::FileBytes;

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns. Binary mode keeps them as they are.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A directory is iterated in no specified order, so the names are sorted before they are compared
// with a fixed list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The middle id has characters outside ASCII, so a round trip also covers text whose byte count
// differs from its character count.
const SocialDataEntity kConfirmed{true, {"achievement_w11_completed_100", "CgkI-\u00E9t\u00E9-\u2605", "x"}};

TEST(SocialData, FreshInstallHasNoFileAndAFreshRecord) {
  std::string folder = glow::test::TempDir("social");
  SocialData data(folder);
  EXPECT_FALSE(data.HasSocialData());
  EXPECT_EQ(data.entity(), SocialDataEntity{});
  EXPECT_FALSE(data.AchivementAlreadySent("achievement_100_rescued"));
  EXPECT_TRUE(FilesIn(folder).empty()) << "reading writes nothing";
}

TEST(SocialData, SavedRecordReadsBackInANewProcessAndLeavesNoTemporaryFile) {
  std::string folder = glow::test::TempDir("social");
  {
    // The block ends the first object's life before the file is read again, so the second one can
    // take its values from nowhere but the disk.
    SocialData data(folder);
    data.SetSocialAutoLogin(true);
    for (const std::string& id : kConfirmed.achievementsSent) data.AddSentAchivement(id);
    ASSERT_TRUE(data.Save());
    // Changed in memory after the save: the record read back must still say true, which shows that
    // a setter alone does not write the file.
    data.SetSocialAutoLogin(false);  // not saved
  }
  SocialData again(folder);
  EXPECT_TRUE(again.HasSocialData());
  EXPECT_EQ(again.entity(), kConfirmed);
  EXPECT_TRUE(again.AchivementAlreadySent("x"));
  EXPECT_FALSE(again.AchivementAlreadySent("X")) << "ids compare exactly";
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"socialData.dat"});
}

TEST(SocialData, UnreadableFileIsKeptAsideAndANewRecordStarts) {
  // A real file, made in a folder of its own, supplies the bytes that the "truncated" case cuts in
  // half.
  SocialData valid(glow::test::TempDir("social"));
  valid.SetSocialAutoLogin(true);
  ASSERT_TRUE(valid.Save());
  std::vector<uint8_t> good = FileBytes(valid.path());
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"foreign", "{\"socialAutoLogin\": true}"},
      {"truncated", std::string(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
  };
  for (const auto& [what, bytes] : cases) {
    std::string folder = glow::test::TempDir("social");
    WriteFile(folder + SocialData::SOCIAL_DATA_PATH, bytes);
    // The error lines add up over the whole process, so they are cleared for the count of one to
    // belong to this case alone.
    glow::ClearErrorLines();
    SocialData data(folder);
    EXPECT_EQ(data.entity(), SocialDataEntity{}) << what;
    ASSERT_EQ(glow::ErrorLines().size(), 1u) << what;
    std::vector<std::string> files = FilesIn(folder);
    // A single file means that the bad one was renamed rather than copied, and that no new record
    // is written until something is saved.
    ASSERT_EQ(files.size(), 1u) << what;
    EXPECT_TRUE(files[0].starts_with("socialData.dat.corrupt-")) << files[0];
    // The bytes must survive unchanged, so that the set-aside file still holds whatever it held.
    EXPECT_EQ(FileBytes(folder + "/" + files[0]), std::vector<uint8_t>(bytes.begin(), bytes.end())) << what;
  }
}

// A FIFO or a folder where a small file should be: the start never waits on it, the thing is
// left where it is and nothing is written over it; the same for the games profile.
TEST(SocialData, AFileThatCannotBeOpenedIsLeftAloneAndNotWrittenOver) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFOs" : "folders");
    std::string folder = glow::test::TempDir("social");
    fs::create_directories(folder);
    for (const std::string& name : {SocialData::SOCIAL_DATA_PATH, LocalProfile::PROFILE_PATH}) {
      const std::string path = folder + name;
      // Opening a FIFO for reading normally blocks until a writer appears, and a folder cannot be
      // read as a file: one case could hang the start, the other makes reading fail.
      if (fifo) ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      else fs::create_directory(path);
    }
    glow::ClearErrorLines();
    alarm(20);  // a hang in open() ends the test instead of stalling it
    SocialData data(folder);
    LocalGamesService local(folder);
    // Cancels the alarm. Left pending, its signal would end the whole process during some later
    // test.
    alarm(0);
    EXPECT_EQ(data.entity(), SocialDataEntity{});
    data.SetSocialAutoLogin(true);
    EXPECT_FALSE(data.Save());
    local.Authenticate([](bool) {});
    local.AnswerSignIn(true);  // the profile would be stored now
    // The names alone do not show that nothing was replaced, so the checks of the file type
    // follow: with FIFOs both must still be FIFOs, with folders neither may be one.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"gamesProfile.json", "socialData.dat"}));
    EXPECT_EQ(fs::is_fifo(folder + SocialData::SOCIAL_DATA_PATH), fifo);
    EXPECT_EQ(fs::is_fifo(folder + LocalProfile::PROFILE_PATH), fifo);
    // Two files, each with one line at load and one at the refused save, make four.
    EXPECT_EQ(glow::ErrorLines().size(), 4u) << "each file is named once at load and once when not saved";
  }
}

TEST(SocialData, RecordOfAnotherClassIsNotTaken) {
  // Only the class the file is known by is ever built from it.
  std::string folder = glow::test::TempDir("social");
  std::vector<uint8_t> social = SocialData::Write(kConfirmed).value();
  std::string bytes(social.begin(), social.end());
  // The new name has the same 16 characters as the old one. Strings in this format carry their
  // length, so the file stays well formed and only the class name can be the reason for turning it
  // down.
  bytes.replace(bytes.find("SocialDataEntity"), 16, "SocialDataEntitx");
  WriteFile(folder + SocialData::SOCIAL_DATA_PATH, bytes);
  SocialData data(folder);
  EXPECT_EQ(data.entity(), SocialDataEntity{});
  EXPECT_FALSE(data.HasSocialData()) << "the unreadable file went aside";
}

class SocialDataMono : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests below can count on the
  // peer and its files being there.
  void SetUp() override {
    if (!glow::test::HasNrbfPeer()) GTEST_SKIP() << "mono and mcs were not found when the build was configured";
    theirs = glow::test::TempDir("social-mono");
    Run("write " + glow::test::Quoted(theirs));
  }
  static std::string Run(const std::string& arguments) {
    // The expectation is one that carries on, because the fatal kind can only be used in functions
    // returning void. The output is returned even after a failure.
    const glow::test::CommandResult result = glow::test::RunNrbfPeer(arguments);
    EXPECT_EQ(result.status, 0) << arguments;
    return result.out;
  }
  std::string theirs;
};

// The runtime's peer writes these two records as social.dat and social-empty.dat.
const SocialDataEntity kPeerSocial{true,
                                   {"achievement_w11_completed_100", "achievement_training_completed",
                                    "CgkI-\u00E9t\u00E9-\u2605", "achievement_100_rescued",
                                    "achievement_special_world_unlocked"}};

TEST_F(SocialDataMono, TheGameReadsTheRuntimesFile) {
  for (const auto& [name, expected] : {std::pair{"social.dat", kPeerSocial}, std::pair{"social-empty.dat", SocialDataEntity{}}}) {
    std::string folder = glow::test::TempDir("social");
    // copy_file refuses a target that exists, so each record gets a folder of its own.
    fs::copy_file(theirs + "/" + name, folder + SocialData::SOCIAL_DATA_PATH);
    EXPECT_EQ(SocialData(folder).entity(), expected) << name;
  }
}

TEST_F(SocialDataMono, TheGameWritesWhatTheRuntimeWritesAndTheRuntimeReadsIt) {
  for (const auto& [name, entity] : {std::pair{"social.dat", kPeerSocial}, std::pair{"social-empty.dat", SocialDataEntity{}}}) {
    std::string folder = glow::test::TempDir("social");
    SocialData data(folder);
    data.SetSocialAutoLogin(entity.socialAutoLogin);
    // The ids are added in the order of the expected record, since the files are compared byte by
    // byte and another order would give other bytes.
    for (const std::string& id : entity.achievementsSent) data.AddSentAchivement(id);
    ASSERT_TRUE(data.Save());
    EXPECT_EQ(FileBytes(data.path()), FileBytes(theirs + "/" + name)) << name;

    std::string ours = Run("dump " + glow::test::Quoted(data.path()));
    std::string runtime = Run("dump " + glow::test::Quoted(theirs + "/" + name));
    EXPECT_EQ(ours.find("ERROR"), std::string::npos) << ours;
    // The first line of a dump names the file and so differs between the two. The comparison
    // starts at the first line break, and a dump without one makes substr throw, which fails the
    // test.
    EXPECT_EQ(ours.substr(ours.find('\n')), runtime.substr(runtime.find('\n'))) << "the same record, bar the file name";
  }
}

}  // namespace
