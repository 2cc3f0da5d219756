// Saves that cannot be read as they are: kept aside and replaced by a new record, or read as
// older saves when only some map entries are beyond repair. Nothing of the player's is
// deleted either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"
#include "engine/base/log.h"
#include "game/core/game_data.h"
#include "game/core/save_format.h"
#include "support/run_command.h"
#include "support/test_world.h"
#include "unit/core/game_samples.h"

namespace {

namespace fs = std::filesystem;
namespace nrbf = glow::nrbf;

using glow::test::FileBytes;
using core_test::Samples;
using core_test::SaveBytes;
using glow::test::WriteBytes;

// The files of the folder other than the save, by name.
std::vector<fs::path> Others(const std::string& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename() != "playData.dat") found.push_back(entry.path());
  }
  return found;
}

// The bytes of `data` after `edit` has changed its graph.
std::vector<uint8_t> Edited(const PlayData& data, const std::function<void(nrbf::Graph&)>& edit) {
  nrbf::Graph graph = SaveBinder().ToGraph(data).value();
  edit(graph);
  return nrbf::Write(graph).value();
}

// The key-value pairs of the root's levelDataDict.
std::vector<nrbf::ClassNode*> LevelPairs(nrbf::Graph& graph) {
  const auto& root = std::get<nrbf::ClassNode>(graph.nodes[graph.root]);
  const nrbf::ClassNode* dictionary = graph.ClassAt(*graph.Member(root, "levelDataDict"));
  const nrbf::ArrayNode* array = graph.ArrayAt(*graph.Member(*dictionary, "KeyValuePairs"));
  std::vector<nrbf::ClassNode*> pairs;
  for (const nrbf::Value& item : array->items) {
    pairs.push_back(&std::get<nrbf::ClassNode>(graph.nodes[std::get<nrbf::Ref>(item).node]));
  }
  return pairs;
}

// The pair's key is its first member.
void SetKey(nrbf::ClassNode& pair, nrbf::Value key) { pair.values[0] = key; }

class SaveRecovery : public ::testing::Test {
 protected:
  void SetUp() override { glow::ClearErrorLines(); }
  std::string dir = glow::test::TempDir("core-recovery");
  fs::path save = fs::path(dir) / "playData.dat";
};

struct Unreadable {
  const char* what;
  std::function<std::vector<uint8_t>()> bytes;
};

TEST_F(SaveRecovery, AnUnreadableSaveIsKeptAsideAndANewRecordBegins) {
  const std::vector<uint8_t> full = SaveBytes(Samples::Full());
  const std::vector<Unreadable> cases = {
      {"empty", [] { return std::vector<uint8_t>{}; }},
      {"truncated", [&] { return std::vector<uint8_t>(full.begin(), full.begin() + full.size() / 2); }},
      {"foreign bytes", [] { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}; }},
      {"another root type",
       [] { return SaveBinder().Save(*Samples::Level("Level-1-1", 1)).value(); }},
      {"a member renamed", [&] {
         return Edited(Samples::Full(), [](nrbf::Graph& g) {
           for (auto& layout : g.layouts) {
             if (layout.name == "PlayData") layout.members[2].name = "extras";
           }
         });
       }},
      {"a level that is not a record", [&] {
         return Edited(Samples::Full(), [](nrbf::Graph& g) {
           LevelPairs(g)[3]->values[1] = nrbf::Ref{g.AddString("not a level")};
         });
       }},
  };
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    glow::ClearErrorLines();
    const std::vector<uint8_t> bytes = c.bytes();
    WriteBytes(save, bytes);

    GameData store(dir);
    EXPECT_FALSE(store.HasPlayData());
    EXPECT_EQ(SaveBytes(store.GetPlayData()), SaveBytes(PlayData{}));
    ASSERT_EQ(glow::ErrorLines().size(), 1u);
    std::vector<fs::path> kept = Others(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].filename().string().starts_with("playData.dat.corrupt-")) << kept[0];
    EXPECT_NE(glow::ErrorLines()[0].text.find(kept[0].string()), std::string::npos)
        << "the log line names where the file went: " << glow::ErrorLines()[0].text;
    EXPECT_EQ(FileBytes(kept[0]), bytes);

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(kept[0]), bytes) << "a later save leaves the kept file alone";
  }
}

TEST_F(SaveRecovery, AFileLargerThanAnySaveIsNotReadIntoMemory) {
  fs::create_directories(dir);
  { std::ofstream(save, std::ios::binary).put('x'); }
  fs::resize_file(save, size_t{1} << 30);  // sparse: nothing is really written
  GameData store(dir);
  EXPECT_FALSE(store.HasPlayData());
  ASSERT_EQ(Others(dir).size(), 1u);
  EXPECT_EQ(fs::file_size(Others(dir)[0]), size_t{1} << 30);
}

TEST_F(SaveRecovery, AFileKeptAsideNeverReplacesAnEarlierOne) {
  for (int i = 0; i < 3; ++i) {
    WriteBytes(save, {uint8_t(i)});
    GameData store(dir);
  }
  std::vector<fs::path> kept = Others(dir);
  ASSERT_EQ(kept.size(), 3u);
  std::vector<std::vector<uint8_t>> contents;
  for (const auto& path : kept) contents.push_back(FileBytes(path));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::vector<uint8_t>>{{0}, {1}, {2}}));
}

TEST_F(SaveRecovery, MapsThatCannotBeRebuiltAreReadAsAnOlderSave) {
  struct Damage {
    const char* what;
    std::function<void(nrbf::Graph&)> edit;
    std::vector<std::string> levelsLeft;
  };
  const std::vector<Damage> cases = {
      {"a key listed twice",
       [](nrbf::Graph& g) {
         auto pairs = LevelPairs(g);
         SetKey(*pairs[2], pairs[0]->values[0]);
       },
       {"Level-1-1", "Level-1-2", "Level-1-4"}},
      {"a null key", [](nrbf::Graph& g) { SetKey(*LevelPairs(g)[1], nrbf::Value{}); },
       {"Level-1-1", "Level-1-3", "Level-1-4"}},
  };
  PlayData four;
  for (const char* name : {"Level-1-1", "Level-1-2", "Level-1-3", "Level-1-4"}) {
    four.levelDataDict.Set(name, Samples::Level(name, 1));
  }
  four.currentOverworld = "Overworld-1";
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    glow::ClearErrorLines();
    const std::vector<uint8_t> bytes = Edited(four, c.edit);
    ASSERT_FALSE(ReadPlayData(bytes).ok()) << "the game's own reading refuses it";
    WriteBytes(save, bytes);

    GameData store(dir);
    EXPECT_TRUE(store.HasPlayData());
    EXPECT_EQ(store.GetPlayData().levelDataDict.Keys(), c.levelsLeft);
    EXPECT_EQ(store.GetCurrentOverworld(), "Overworld-1");
    EXPECT_TRUE(glow::ErrorLines().empty());
    std::vector<fs::path> kept = Others(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].filename().string().starts_with("playData.dat.before-repair-")) << kept[0];
    EXPECT_EQ(FileBytes(kept[0]), bytes);
    EXPECT_EQ(FileBytes(save), bytes) << "the save itself is only replaced by the next Save";
  }
}

TEST_F(SaveRecovery, SavesOfAnyRuntimeVersionOrLibraryVersionReadAsTheyAre) {
  auto retag = [](std::string& text) {
    for (auto [from, to] : {std::pair{"Version=4.0.0.0", "Version=2.0.0.0"},
                            std::pair{"Version=0.0.0.0", "Version=1.4.2.0"}}) {
      for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, strlen(from), to);
    }
  };
  const std::vector<uint8_t> bytes = Edited(Samples::Full(), [&](nrbf::Graph& g) {
    for (auto& layout : g.layouts) {
      retag(layout.name);
      retag(layout.library);
      for (auto& member : layout.members) {
        retag(member.type.className);
        retag(member.type.library);
      }
    }
  });
  ASSERT_NE(bytes, SaveBytes(Samples::Full()));
  fs::create_directories(dir);
  WriteBytes(save, bytes);
  GameData store(dir);
  EXPECT_EQ(SaveBytes(store.GetPlayData()), SaveBytes(Samples::Full()));
  EXPECT_TRUE(Others(dir).empty());
}

}  // namespace
