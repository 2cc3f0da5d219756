// glowtrail-save, run as the developer runs it: show, write and decrypt.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/io/nrbf_binder.h"
#include "game/core/save_format.h"
#include "support/run_command.h"
#include "support/test_world.h"
#include "unit/core/game_samples.h"

#ifndef GLOW_SAVE_TOOL
#define GLOW_SAVE_TOOL ""
#endif
#ifndef GLOW_OPENSSL
#define GLOW_OPENSSL ""
#endif

namespace {

namespace fs = std::filesystem;
using glow::test::FileBytes;
using glow::test::Quoted;
using glow::test::RunCommand;
using core_test::Samples;
using core_test::SaveBytes;
using glow::test::WriteBytes;

// The services' social data record, as far as the tool sees it: any graph.
struct SocialDataEntity {
  bool socialAutoLogin = false;
  std::vector<std::string> achievementsSent;
};

class SaveTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!*GLOW_SAVE_TOOL) GTEST_SKIP() << "the build did not make glowtrail-save";
  }
  static glow::test::CommandResult Tool(const std::string& arguments) {
    return RunCommand(Quoted(GLOW_SAVE_TOOL) + " " + arguments + " 2>&1");
  }
  std::string Saved(const char* name, const PlayData& data) {
    fs::path path = fs::path(dir) / name;
    WriteBytes(path, SaveBytes(data));
    return path.string();
  }
  std::string dir = glow::test::TempDir("core-tool");
};

TEST_F(SaveTool, WhatShowPrintsWriteTurnsBackIntoTheSameSave) {
  PlayData odd;  // floats JSON has no numbers for, as a level with no followers leaves
  auto level = Samples::Level("Level-1-1", 0);
  level->percentFinished = std::numeric_limits<float>::quiet_NaN();
  level->bestPercentFinished = -std::numeric_limits<float>::infinity();
  level->timeNeeded = 0.1f;
  odd.levelDataDict.Set("Level-1-1", level);
  struct Case { const char* name; PlayData data; };
  for (const Case& c : {Case{"fresh", PlayData{}}, Case{"full", Samples::Full()},
                        Case{"absent", Samples::Absent()}, Case{"nonascii", Samples::NonAscii()},
                        Case{"odd floats", odd}}) {
    SCOPED_TRACE(c.name);
    std::string save = Saved("in.dat", c.data);
    std::string json = (fs::path(dir) / "save.json").string();
    ASSERT_EQ(RunCommand(Quoted(GLOW_SAVE_TOOL) + " show " + Quoted(save) + " > " + Quoted(json)).status, 0);
    std::string out = (fs::path(dir) / "out.dat").string();
    glow::test::CommandResult wrote = Tool("write " + Quoted(out) + " < " + Quoted(json));
    ASSERT_EQ(wrote.status, 0) << wrote.out;
    EXPECT_EQ(FileBytes(out), FileBytes(save));
  }
}

TEST_F(SaveTool, ShowPrintsTheRecordsByName) {
  glow::test::CommandResult shown = Tool("show " + Quoted(Saved("full.dat", Samples::Full())));
  ASSERT_EQ(shown.status, 0) << shown.out;
  auto json = nlohmann::ordered_json::parse(shown.out);
  EXPECT_EQ(json["currentLevel"], "Level-5-8");
  EXPECT_EQ(json["levelDataDict"]["Level-2-3"]["followerAlive"], 10 + 10 % 5);
  EXPECT_EQ(json["levelDataDict"]["Level-1-1"]["timeNeeded"].dump(), "0.25");
  EXPECT_EQ(json["overworldDataDict"].size(), 6u);
  EXPECT_EQ(json["addons"].dump(),
            R"({"extraLife":3,"Bonus-Ärger":-7,"ボーナス":42,"emoji-😀":2147483647,"":-2147483648})");
}

TEST_F(SaveTool, ShowPrintsSocialDataToo) {
  glow::nrbf::Binder binder;
  binder.Bind<SocialDataEntity>("SocialDataEntity",
                                glow::nrbf::Field{"socialAutoLogin", &SocialDataEntity::socialAutoLogin},
                                glow::nrbf::Field{"achievementsSent", &SocialDataEntity::achievementsSent});
  fs::path file = fs::path(dir) / "socialData.dat";
  WriteBytes(file, binder.Save(SocialDataEntity{true, {"first", "\u2605 second"}}).value());
  glow::test::CommandResult shown = Tool("show " + Quoted(file.string()));
  ASSERT_EQ(shown.status, 0) << shown.out;
  EXPECT_EQ(nlohmann::ordered_json::parse(shown.out).dump(),
            R"({"socialAutoLogin":true,"achievementsSent":["first","★ second"]})");
}

TEST_F(SaveTool, BadInputIsRefusedWithWhereAndTheSaveIsLeftAlone) {
  std::string save = Saved("keep.dat", Samples::Full());
  const std::vector<uint8_t> before = FileBytes(save);
  struct Case { const char* json; const char* says; };
  for (const Case& c : {Case{"{", "not JSON"},
                        Case{R"({"currentLevel": 3})", "currentLevel is not a string"},
                        Case{R"({"levelDataDict": {"Level-1-1": {"followers": 3}}})",
                             "levelDataDict.Level-1-1.followers is not a field"},
                        Case{R"({"addons": {"a": 2147483648}})", "addons.a does not fit"},
                        Case{R"({"levelDataDict": {"L": {"points": "many"}}})", "levelDataDict.L.points is not a number"},
                        Case{"[]", "is not an object"}}) {
    fs::path input = fs::path(dir) / "in.json";
    std::ofstream(input) << c.json;
    glow::test::CommandResult wrote = Tool("write " + Quoted(save) + " < " + Quoted(input.string()));
    EXPECT_EQ(wrote.status, 1) << c.json;
    EXPECT_NE(wrote.out.find(c.says), std::string::npos) << wrote.out;
    EXPECT_EQ(FileBytes(save), before) << c.json;
  }
  fs::path garbage = fs::path(dir) / "garbage.dat";
  WriteBytes(garbage, {1, 2, 3});
  glow::test::CommandResult shown = Tool("show " + Quoted(garbage.string()));
  EXPECT_EQ(shown.status, 1);
  EXPECT_NE(shown.out.find("is not a save"), std::string::npos) << shown.out;
}

TEST_F(SaveTool, DecryptTurnsAnEncryptedSaveIntoThePlainOne) {
  if (!*GLOW_OPENSSL) GTEST_SKIP() << "openssl was not found when the build was configured";
  const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
  std::string plain = Saved("plain.dat", Samples::Full());
  std::string encrypted = (fs::path(dir) / "playData.enc").string();
  ASSERT_EQ(RunCommand(Quoted(GLOW_OPENSSL) + " enc -des-cbc -K " + key + " -iv " + iv +
                       " -provider legacy -provider default -in " + Quoted(plain) + " -out " +
                       Quoted(encrypted) + " 2>&1").status, 0);
  ASSERT_NE(FileBytes(encrypted), FileBytes(plain));

  std::string out = (fs::path(dir) / "playData.dat").string();
  glow::test::CommandResult done = Tool("decrypt " + Quoted(encrypted) + " " + Quoted(out) +
                                       " --key " + key + " --iv " + iv);
  ASSERT_EQ(done.status, 0) << done.out;
  EXPECT_EQ(FileBytes(out), FileBytes(plain));

  // A wrong key: the new, empty record in place of a file that is not there yet, and the
  // user is told; an existing file is never replaced by it.
  std::string fresh = (fs::path(dir) / "fresh.dat").string();
  glow::test::CommandResult wrong = Tool("decrypt " + Quoted(encrypted) + " " + Quoted(fresh) +
                                        " --key 1111111111111111 --iv " + iv);
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.out.find("wrong key or IV"), std::string::npos) << wrong.out;
  EXPECT_EQ(FileBytes(fresh), SaveBytes(PlayData{}));
  glow::test::CommandResult kept = Tool("decrypt " + Quoted(encrypted) + " " + Quoted(out) +
                                       " --key 1111111111111111 --iv " + iv);
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.out.find("left as it was"), std::string::npos) << kept.out;
  EXPECT_EQ(FileBytes(out), FileBytes(plain));

  EXPECT_NE(Tool("decrypt " + Quoted(encrypted) + " " + Quoted(out) + " --key 0123 --iv " + iv).status, 0);
}

}  // namespace
