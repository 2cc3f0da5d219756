// The save store: lookups, replacing records, the current-scene values, and saving and
// loading as a new process would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/game_data_object.h"
#include "game/core/record_map.h"
#include "support/test_world.h"
#include "unit/core/game_samples.h"

namespace {

namespace fs = std::filesystem;
using core_test::Samples;
using core_test::SaveBytes;

// Each test gets its own fixture, so `dir` is asked for anew and the error lines, which live
// outside the fixture, are emptied before the body runs. Tests that count error lines depend on
// that. Several tests open a second GameData on the same folder: it shares no memory with the
// first, so what it answers must have come from the file.
class SaveStore : public ::testing::Test {
 protected:
  void SetUp() override { glow::ClearErrorLines(); }
  std::string dir = glow::test::TempDir("core-store");
};

TEST_F(SaveStore, AFreshInstallHasNothingAndWritesNothing) {
  GameData store(dir);
  EXPECT_FALSE(store.HasPlayData());
  EXPECT_FALSE(store.HasLevelData("Level-1-1"));
  EXPECT_EQ(store.GetLevelData("Level-1-1"), nullptr);
  // An absent name is a legal argument and gets the same answer as an unknown one: null for a
  // record, 0 for an addon value.
  EXPECT_EQ(store.GetLevelData(std::nullopt), nullptr);
  EXPECT_EQ(store.GetOverworldData("Overworld-1"), nullptr);
  EXPECT_TRUE(store.GetOverworldDataAsArray().empty());
  EXPECT_TRUE(store.GetAddons().empty());
  EXPECT_EQ(store.GetAddonValue("glow"), 0);
  EXPECT_EQ(store.GetAddonValue(std::nullopt), 0);
  EXPECT_EQ(store.GetCurrentOverworld(), std::nullopt);
  EXPECT_EQ(store.GetCurrentLevel(), std::nullopt);
  EXPECT_FALSE(store.GetLevelQuit());
  EXPECT_FALSE(store.GetLevelTimeOut());
  // Checked last, so that it covers the constructor and every lookup above: none of them may
  // create a file.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SaveStore, SettingANameAgainReplacesTheRecordInItsPlace) {
  GameData store(dir);
  auto first = Samples::Level("Level-1-1", 1);
  auto second = Samples::Level("Level-1-1", 2);
  store.SetLevelData("Level-1-1", first);
  store.SetLevelData("Level-1-2", Samples::Level("Level-1-2", 3));
  // Level-1-1 is set again after Level-1-2 has joined. Removing and appending it would give the
  // keys 1-2, 1-1; the order checked below shows that the record is swapped where it stands.
  store.SetLevelData("Level-1-1", second);
  EXPECT_EQ(store.GetLevelData("Level-1-1"), second);
  EXPECT_EQ(store.GetPlayData().levelDataDict.Keys(), (std::vector<std::string>{"Level-1-1", "Level-1-2"}));

  store.AddAddon("b", 1);
  store.AddAddon("a", 2);
  store.AddAddon("b", 3);
  EXPECT_EQ(store.GetAddons(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(store.GetAddonValue("b"), 3);

  auto w2 = Samples::Overworld("Overworld-2", 2);
  auto w1 = Samples::Overworld("Overworld-1", 1);
  store.SetOverworldData("Overworld-2", w2);
  store.SetOverworldData("Overworld-1", w1);
  EXPECT_TRUE(store.HasOverworldData("Overworld-1"));
  // Shared pointers compare by identity, so the array must hold the very objects that were set.
  // They come in the order they were first set, 2 before 1, not sorted by name.
  EXPECT_EQ(store.GetOverworldDataAsArray(), (std::vector<std::shared_ptr<OverworldData>>{w2, w1}));
}

// As a file lists them: a name listed again replaces the earlier record in its place.
TEST(RecordMapFromAFile, ANameListedAgainKeepsTheFirstPlaceAndTheLastValue) {
  std::vector<RecordMap<int>::Entry> listed;
  // The 300 entries use 200 names, so i = 200 to 299 list Level-0 to Level-99 a second time.
  // Level-5 comes with 5 and then 205 and must keep place 5 with 205; Level-150 comes once and
  // keeps 150.
  for (int i = 0; i < 300; ++i) listed.emplace_back("Level-" + std::to_string(i % 200), i);
  const RecordMap<int> map(std::move(listed));
  ASSERT_EQ(map.size(), 200u);
  EXPECT_EQ(map.entries()[5], (RecordMap<int>::Entry{"Level-5", 205}));
  EXPECT_EQ(map.entries()[150], (RecordMap<int>::Entry{"Level-150", 150}));
  EXPECT_EQ(*map.Find("Level-99"), 299);
}

TEST_F(SaveStore, GetValueAnswersTheCurrentScenesOnly) {
  GameData store(dir);
  store.SetCurrentOverworld("Overworld-3");
  store.SetCurrentLevel("none");  // what the outro leaves
  struct Case { const char* key; std::optional<std::string> value; };
  // "none" is a stored string like any other and comes back as such, whereas a key that is not
  // known, even a near miss such as "current.world", answers nullopt.
  for (const Case& c : {Case{"current.overworld", "Overworld-3"}, Case{"current.level", "none"},
                        Case{"current.world", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(store.GetValue(c.key), c.value) << c.key;
  }
}

TEST_F(SaveStore, TheFormsWithoutANameUseTheLoadedScene) {
  glow::test::TestWorld world;
  // The calls without a name take their key from this scene, so it must be set before the first of
  // them.
  world.engine.SetScene(std::make_unique<glow::Scene>("Level-2-3"));
  GameData store(dir);
  EXPECT_FALSE(store.HasLevelData());
  auto data = Samples::Level("Level-2-3", 4);
  store.SetLevelData(data);
  EXPECT_TRUE(store.HasLevelData("Level-2-3"));
  EXPECT_EQ(store.GetLevelData(), data);
  // The overworld record goes under a level's name on purpose: the nameless form uses the scene's
  // name as it stands, whatever kind of scene it is.
  auto world2 = Samples::Overworld("Level-2-3", 1);
  store.SetOverworldData(world2);
  EXPECT_TRUE(store.HasOverworldData());
  EXPECT_EQ(store.GetOverworldData("Level-2-3"), world2);
}

TEST_F(SaveStore, EverythingSavedIsThereForTheNextProcess) {
  const PlayData full = Samples::Full();
  {
    // The block ends the first store before the next one opens the folder, as the end of a process
    // would.
    GameData store(dir);
    for (const auto& [name, data] : full.levelDataDict.entries()) store.SetLevelData(name, data);
    for (const auto& [name, data] : full.overworldDataDict.entries()) store.SetOverworldData(name, data);
    for (const auto& [name, value] : full.addons.entries()) store.AddAddon(name, value);
    store.SetCurrentOverworld(full.currentOverworld);
    store.SetCurrentLevel(full.currentLevel);
    // Set before Save, so that the flag would show up in the next store if it were written to the
    // file. With the flag left false, the check below could not tell.
    store.SetLevelQuit(true);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.HasPlayData());
  }
  GameData next(dir);
  EXPECT_EQ(SaveBytes(next.GetPlayData()), SaveBytes(full));
  EXPECT_FALSE(next.GetLevelQuit()) << "never saved";
  EXPECT_TRUE(glow::ErrorLines().empty());
  // Nothing but the save itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SaveStore, DeletingLeavesNoFileAndANewRecord) {
  GameData store(dir);
  store.SetCurrentOverworld("Overworld-1");
  ASSERT_TRUE(store.Save());
  // Deleting clears the memory as well as the file: the current overworld is gone at once, without
  // a reload.
  store.DeletePlayData();
  EXPECT_FALSE(store.HasPlayData());
  EXPECT_EQ(store.GetCurrentOverworld(), std::nullopt);
  ASSERT_TRUE(store.Save());
  // The save made after deleting must equal one of an untouched record, so nothing from before may
  // slip back in through it.
  EXPECT_EQ(SaveBytes(GameData(dir).GetPlayData()), SaveBytes(PlayData{}));
}

TEST_F(SaveStore, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
  GameData store(dir);
  store.SetCurrentOverworld("Overworld-1");
  ASSERT_TRUE(store.Save());
  // The temporary file's name is taken by a folder: the new file cannot be made.
  fs::create_directory(store.path() + ".tmp");
  store.SetCurrentOverworld("Overworld-2");
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(glow::ErrorLines().size(), 1u);
  // The first store still holds Overworld-2 in memory; only a fresh one shows what the file holds.
  EXPECT_EQ(GameData(dir).GetCurrentOverworld(), "Overworld-1");
}

TEST_F(SaveStore, TheGamesStoreIsOneAndReloadsFromTheFolderItIsGiven) {
  {
    GameData other(dir);
    other.SetCurrentLevel("Level-4-4");
    ASSERT_TRUE(other.Save());
  }
  // The folder is set before Get is called, so the store handed out already answers from the save
  // written above.
  GameData::SetAppDataFolder(dir);
  GameData* store = GameData::Get();
  EXPECT_EQ(store->GetCurrentLevel(), "Level-4-4");
  EXPECT_EQ(Game::Get()->GetGameData(), store);

  glow::test::TestWorld world;
  world.Make("store")->AddComponent<GameDataObject>();
  // The component's static pointer is checked only after a step, when the world has had a chance
  // to run the component.
  world.Step();
  EXPECT_EQ(GameDataObject::gameData, store);

  GameData::SetAppDataFolder(glow::test::TempDir("core-store-empty"));
  // Changing the folder replaces the contents but not the object, so pointers taken earlier, such
  // as the one in GameDataObject, stay valid and see the new data.
  EXPECT_EQ(GameData::Get(), store);
  EXPECT_EQ(store->GetCurrentLevel(), std::nullopt);
}

TEST_F(SaveStore, TheFacadeLoadsScenesByName) {
  glow::test::TestWorld world;
  Game* game = Game::Get();
  game->LoadLevel("Level-1-1");
  // The world is never stepped here, so the scene is only pending, and each call replaces the name
  // the one before it left.
  EXPECT_EQ(world.engine.pendingScene(), "Level-1-1");
  game->LoadTitle();
  EXPECT_EQ(world.engine.pendingScene(), "Start");
  game->LoadLevelStatus();
  EXPECT_EQ(world.engine.pendingScene(), "LevelStatus");
}

}  // namespace
