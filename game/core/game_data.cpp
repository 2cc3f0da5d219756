/*
 * Holds the player's record in memory and moves it to and from the save file. Load runs on
 * construction and when the folder is changed: it resets the record, then fills it from the file
 * if there is one. Getters and setters touch memory only, so a change is lost unless Save follows.
 * leftAlone_ links the two ends: Load sets it, Save hands it to SavePlayerFile, and DeletePlayData
 * clears it once the file is gone.
 */
#include "game/core/game_data.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/platform.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "engine/runtime/scene_manager.h"
#include "game/core/save_file.h"
#include "game/core/save_format.h"

namespace {

std::string LoadedSceneName() {
  glow::Scene* scene = glow::SceneManager::activeScene();
  // Without an active scene the name is empty; callers get no error.
  return scene ? scene->name() : std::string();
}

template <class V>
V Lookup(const RecordMap<V>& map, const std::optional<std::string>& name) {
  // An absent name and an unknown one both give V's default: 0 for an addon value, a null pointer
  // for level or overworld data.
  if (!name) return V{};
  const V* found = map.Find(*name);
  return found ? *found : V{};
}

}  // namespace

GameData* GameData::Get() {
  if (!gameData) gameData = std::make_unique<GameData>(AppDataFolder());
  return gameData.get();
}

void GameData::SetAppDataFolder(std::string folder) {
  // Kept even when no store exists yet, so that the first Get uses it. An existing store reloads
  // at once, which drops changes not yet saved.
  folderOverride = std::move(folder);
  if (gameData) {
    gameData->folder_ = *folderOverride;
    gameData->Load();
  }
}

std::string GameData::AppDataFolder() {
  if (folderOverride) return *folderOverride;
  if (glow::Platform* platform = glow::Platform::current()) return platform->appDataFolder();
  return glow::Platform::DefaultDataFolder();
}

GameData::GameData(std::string folder) : folder_(std::move(folder)) { Load(); }

void GameData::Load() {
  // Resetting first means that a missing file leaves a new record, with saving allowed and no
  // notice to tell.
  playData = PlayData{};
  leftAlone_ = false;
  notice_ = Notice::None;
  const std::string file = path();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  spdlog::info("Reading the save file in {}", folder_);

  FileFound found = LoadPlayerFile(file, "The save file", [&](std::span<const uint8_t> bytes) {
    SaveReading reading = ReadSave(bytes);
    // The returned text is the verdict: empty when the bytes were taken, otherwise why they could
    // not be read. playData is replaced only after a successful reading, so a broken file leaves
    // the new record in place.
    if (!reading.data) return reading.error;
    playData = std::move(*reading.data);
    if (reading.repaired) {
      // What could not be read is gone from the record once it is saved again; the file as
      // it was stays beside it.
      std::string keepError;
      // An empty result means that no copy was made; the repaired record is used all the same, and
      // the log gives keepError instead.
      std::string kept = KeepAside(file, "before-repair", true, keepError);
      spdlog::warn("The save file {} was {} ({}); {}", file, reading.repair, reading.error,
                   kept.empty() ? keepError : "the file as it was is kept as " + kept);
    }
    return std::string();
  });
  // Only LeftAlone also bars saving. After KeptAside the broken file is out of the way, so a new
  // one may be written.
  leftAlone_ = found == FileFound::LeftAlone;
  if (found == FileFound::LeftAlone) notice_ = Notice::LeftAlone;
  if (found == FileFound::KeptAside) notice_ = Notice::KeptAside;
}

bool GameData::Save() {
  if (SavePlayerFile(path(), "The progress", leftAlone_, WritePlayData(playData))) {
    notice_ = Notice::None;
    return true;
  }
  // Read errno straight after the failed save, before another call can overwrite it. A full disk,
  // a used-up quota and a file too large all count as want of room.
  const bool full = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
  // leftAlone_ is tested first, so a leftover ENOSPC cannot turn that case into DiskFull.
  notice_ = leftAlone_ ? Notice::LeftAlone : full ? Notice::DiskFull : Notice::NotSaved;
  return false;
}

GameData::Notice GameData::TakeNotice() { return std::exchange(notice_, Notice::None); }

bool GameData::HasPlayData() const {
  std::error_code ec;
  return std::filesystem::exists(path(), ec);
}

void GameData::DeletePlayData() {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so leftAlone_ is cleared in that case too.
  std::filesystem::remove(path(), ec);
  // Starting over is the player's choice, so even a file that could not be opened may go;
  // once it is gone, nothing stands in the way of saving.
  if (ec) spdlog::error("The save file {} could not be deleted: {}", path(), ec.message());
  else leftAlone_ = false;
  // Usually there is no such file, so the outcome is not looked at.
  std::filesystem::remove(path() + ".tmp", ec);  // left by a save that was cut short
  // The record in memory starts over whether or not the file could be deleted.
  playData = PlayData{};
}

std::optional<std::string> GameData::GetValue(const std::string& key) const {
  if (key == "current.overworld") return playData.currentOverworld;
  if (key == "current.level") return playData.currentLevel;
  return std::nullopt;
}

void GameData::SetCurrentOverworld(std::optional<std::string> overworldName) {
  playData.currentOverworld = std::move(overworldName);
}
const std::optional<std::string>& GameData::GetCurrentOverworld() const { return playData.currentOverworld; }
void GameData::SetCurrentLevel(std::optional<std::string> levelName) {
  playData.currentLevel = std::move(levelName);
}
const std::optional<std::string>& GameData::GetCurrentLevel() const { return playData.currentLevel; }

std::vector<std::string> GameData::GetAddons() const { return playData.addons.Keys(); }
int GameData::GetAddonValue(const std::optional<std::string>& addonName) const {
  return Lookup(playData.addons, addonName);
}
void GameData::AddAddon(const std::string& addonName, int value) { playData.addons.Set(addonName, value); }

bool GameData::HasLevelData(const std::optional<std::string>& name) const {
  return name && playData.levelDataDict.Has(*name);
}
bool GameData::HasLevelData() const { return HasLevelData(LoadedSceneName()); }
// The caller shares the stored object: a change made through the pointer is in the record and goes
// out with the next Save.
std::shared_ptr<LevelData> GameData::GetLevelData(const std::optional<std::string>& name) const {
  return Lookup(playData.levelDataDict, name);
}
std::shared_ptr<LevelData> GameData::GetLevelData() const { return GetLevelData(LoadedSceneName()); }
void GameData::SetLevelData(const std::string& name, std::shared_ptr<LevelData> data) {
  playData.levelDataDict.Set(name, std::move(data));
}
// The scene name is read at the moment of the call, so store a level's result before changing
// scene, or it lands under the next scene's name.
void GameData::SetLevelData(std::shared_ptr<LevelData> data) { SetLevelData(LoadedSceneName(), std::move(data)); }

bool GameData::HasOverworldData(const std::optional<std::string>& name) const {
  return name && playData.overworldDataDict.Has(*name);
}
bool GameData::HasOverworldData() const { return HasOverworldData(LoadedSceneName()); }
std::shared_ptr<OverworldData> GameData::GetOverworldData(const std::optional<std::string>& name) const {
  return Lookup(playData.overworldDataDict, name);
}
std::shared_ptr<OverworldData> GameData::GetOverworldData() const {
  return GetOverworldData(LoadedSceneName());
}
void GameData::SetOverworldData(const std::string& name, std::shared_ptr<OverworldData> data) {
  playData.overworldDataDict.Set(name, std::move(data));
}
void GameData::SetOverworldData(std::shared_ptr<OverworldData> data) {
  SetOverworldData(LoadedSceneName(), std::move(data));
}

// The vector is new, but its pointers share the record's own objects, in the order the map lists
// them.
std::vector<std::shared_ptr<OverworldData>> GameData::GetOverworldDataAsArray() const {
  std::vector<std::shared_ptr<OverworldData>> all;
  all.reserve(playData.overworldDataDict.size());
  for (const auto& [name, data] : playData.overworldDataDict.entries()) all.push_back(data);
  return all;
}
