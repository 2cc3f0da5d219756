#include "game/core/game_data.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/platform.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "engine/runtime/scene_manager.h"
#include "game/core/save_file.h"
#include "game/core/save_format.h"

namespace {

std::string LoadedSceneName() {
  glow::Scene* scene = glow::SceneManager::activeScene();
  return scene ? scene->name() : std::string();
}

template <class V>
V Lookup(const RecordMap<V>& map, const std::optional<std::string>& name) {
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
  playData = PlayData{};
  const std::string file = path();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  spdlog::info("Reading the save file in {}", folder_);

  std::vector<uint8_t> bytes;
  std::string error;
  SaveReading reading;
  if (ReadWholeFile(file, bytes, error)) {
    reading = ReadSave(bytes);
    error = reading.error;
  }
  if (reading.data) playData = std::move(*reading.data);
  if (reading.data && !reading.repaired) return;

  std::string keepError;
  if (reading.data) {
    // What could not be rebuilt is gone from the record once it is saved again; the file
    // as it was stays beside it.
    std::string kept = KeepAside(file, "before-repair", true, keepError);
    spdlog::warn("The save file {} was read as an older save, without what could not be rebuilt ({}); {}",
                 file, error, kept.empty() ? keepError : "the file as it was is kept as " + kept);
    return;
  }
  std::string aside = KeepAside(file, "corrupt", false, keepError);
  spdlog::error("The save file {} cannot be read ({}); {}; starting from a new record", file, error,
                aside.empty() ? keepError : "it was kept as " + aside);
}

bool GameData::Save() {
  const std::string file = path();
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  glow::nrbf::Result<std::vector<uint8_t>> bytes = WritePlayData(playData);
  if (!bytes) {
    error = bytes.error().message;
  } else if (WriteFileAtomically(file, bytes.value(), error)) {
    glow::ReportNote("save", file);
    return true;
  }
  spdlog::error("The progress could not be saved to {}: {}", file, error);
  return false;
}

bool GameData::HasPlayData() const {
  std::error_code ec;
  return std::filesystem::exists(path(), ec);
}

void GameData::DeletePlayData() {
  std::error_code ec;
  std::filesystem::remove(path(), ec);
  if (ec) spdlog::error("The save file {} could not be deleted: {}", path(), ec.message());
  std::filesystem::remove(path() + ".tmp", ec);  // left by a save that was cut short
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
std::shared_ptr<LevelData> GameData::GetLevelData(const std::optional<std::string>& name) const {
  return Lookup(playData.levelDataDict, name);
}
std::shared_ptr<LevelData> GameData::GetLevelData() const { return GetLevelData(LoadedSceneName()); }
void GameData::SetLevelData(const std::string& name, std::shared_ptr<LevelData> data) {
  playData.levelDataDict.Set(name, std::move(data));
}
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

std::vector<std::shared_ptr<OverworldData>> GameData::GetOverworldDataAsArray() const {
  std::vector<std::shared_ptr<OverworldData>> all;
  all.reserve(playData.overworldDataDict.size());
  for (const auto& [name, data] : playData.overworldDataDict.entries()) all.push_back(data);
  return all;
}
