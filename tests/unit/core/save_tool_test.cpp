// glowtrail-save, run as the developer runs it: show, write and decrypt.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>

#include <fstream>

#include "engine/io/nrbf_binder.h"
#include "engine/io/nrbf_writer.h"
#include "game/core/save_format.h"
#include "game/services/social_data.h"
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
namespace nrbf = glow::nrbf;
using glow::test::FileBytes;
using glow::test::Quoted;
using glow::test::RunCommand;
using core_test::Samples;
using core_test::SaveBytes;
using glow::test::WriteBytes;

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

// The runtime writes one record kept under two names once and refers to it from the second
// pair; show names it by an id it prints, and write turns that back into a file the game
// reads with every value in place. Social data takes the same way back.
TEST_F(SaveTool, SharedRecordsAndSocialDataComeBackThroughWrite) {
  nrbf::Graph graph = SaveBinder().ToGraph(Samples::Full()).value();
  const auto& root = std::get<nrbf::ClassNode>(graph.nodes[graph.root]);
  const nrbf::ClassNode* levels = graph.ClassAt(*graph.Member(root, "levelDataDict"));
  const nrbf::ArrayNode* pairs = graph.ArrayAt(*graph.Member(*levels, "KeyValuePairs"));
  auto pair = [&](size_t i) -> nrbf::ClassNode& {
    return std::get<nrbf::ClassNode>(graph.nodes[std::get<nrbf::Ref>(pairs->items[i]).node]);
  };
  pair(1).values[1] = pair(0).values[1];  // "Level-1-2" holds the record of "Level-1-1"
  pair(5).values[1] = pair(0).values[1];
  fs::path shared = fs::path(dir) / "shared.dat";
  WriteBytes(shared, nrbf::Write(graph).value());
  const PlayData expected = ReadPlayData(FileBytes(shared)).value();

  glow::test::CommandResult shown = Tool("show " + Quoted(shared.string()));
  ASSERT_EQ(shown.status, 0) << shown.out;
  auto json = nlohmann::ordered_json::parse(shown.out);
  ASSERT_TRUE(json["levelDataDict"]["Level-1-1"].contains("$id")) << shown.out.substr(0, 800);
  EXPECT_EQ(json["levelDataDict"]["Level-1-2"], (nlohmann::ordered_json{{"$ref", json["levelDataDict"]["Level-1-1"]["$id"]}}));

  fs::path input = fs::path(dir) / "shared.json";
  std::ofstream(input) << shown.out;
  fs::path out = fs::path(dir) / "out.dat";
  glow::test::CommandResult wrote = Tool("write " + Quoted(out.string()) + " < " + Quoted(input.string()));
  ASSERT_EQ(wrote.status, 0) << wrote.out;
  glow::nrbf::Result<PlayData> back = ReadPlayData(FileBytes(out));
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(SaveBytes(back.value()), SaveBytes(expected));

  // The order the JSON comes in does not matter, nor does a reference to no record pass.
  std::ofstream(input) << R"({"levelDataDict": {"A": {"$ref": 4}, "B": {"$id": 4, "points": 2.5}}})";
  ASSERT_EQ(Tool("write " + Quoted(out.string()) + " < " + Quoted(input.string())).status, 0);
  EXPECT_EQ(ReadPlayData(FileBytes(out)).value().levelDataDict.Find("A")->get()->points, 2.5f);
  std::ofstream(input) << R"({"levelDataDict": {"A": {"$ref": 5}}})";
  glow::test::CommandResult dangling = Tool("write " + Quoted(out.string()) + " < " + Quoted(input.string()));
  EXPECT_EQ(dangling.status, 1);
  EXPECT_NE(dangling.out.find("levelDataDict.A refers to $id 5, which no record has"), std::string::npos) << dangling.out;

  fs::path social = fs::path(dir) / "socialData.dat";
  WriteBytes(social, SocialData::Write(SocialDataEntity{true, {"first", "\u2605 second"}}).value());
  shown = Tool("show " + Quoted(social.string()));
  ASSERT_EQ(shown.status, 0) << shown.out;
  std::ofstream(input) << shown.out;
  wrote = Tool("write " + Quoted(out.string()) + " < " + Quoted(input.string()));
  ASSERT_EQ(wrote.status, 0) << wrote.out;
  EXPECT_EQ(FileBytes(out), FileBytes(social));
}

// A file the game would move aside at its next start is never written.
TEST_F(SaveTool, WriteRefusesWhatTheGameWouldRefuse) {
  nlohmann::ordered_json many;
  for (int i = 0; i < 20000; ++i) many["levelDataDict"]["Level-" + std::to_string(i)] = {{"points", i}};
  fs::path input = fs::path(dir) / "many.json";
  std::ofstream(input) << many.dump();
  fs::path out = fs::path(dir) / "many.dat";
  glow::test::CommandResult wrote = Tool("write " + Quoted(out.string()) + " < " + Quoted(input.string()));
  EXPECT_EQ(wrote.status, 1);
  EXPECT_NE(wrote.out.find("the game would refuse this file"), std::string::npos) << wrote.out;
  EXPECT_FALSE(fs::exists(out));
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
  fs::path file = fs::path(dir) / "socialData.dat";
  WriteBytes(file, SocialData::Write(SocialDataEntity{true, {"first", "\u2605 second"}}).value());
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
