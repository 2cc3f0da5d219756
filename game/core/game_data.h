#pragma once
// The save store: the one in-memory copy of the player's progress, loaded from the save file
// when the store is made and written back only when a caller asks (Save). It also carries
// how the last level ended, for the scenes that follow it (never saved).
//
// A save that exists but cannot be read does not cost the player the game: a save whose end
// is off, or one of an older runtime, is read as well as it can be (the file as it was kept
// beside it); one that is broken beyond that is kept aside under a new name and play starts
// from a new record; one that cannot even be opened is left as it is and never saved over in
// that run. The player is told of each (TakeNotice), as of every save that fails.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/level_data.h"
#include "game/core/overworld_data.h"
#include "game/core/play_data.h"

class GameData {
 public:
  static inline const std::string PLAY_DATA_PATH = "/playData.dat";

  // The store of the running game, made (and loaded) on first use.
  static GameData* Get();
  // Where the save file lives when there is no platform (tests, tools); an existing store
  // reloads from there, as a new process would.
  static void SetAppDataFolder(std::string folder);

  // A store on its own folder; the game uses the one Get answers.
  explicit GameData(std::string folder);

  // What the player should be told about their progress, once each time it happens.
  enum class Notice {
    None,
    NotSaved,   // a save failed; the next one tries again
    DiskFull,   // a save failed for want of room on the disk
    LeftAlone,  // the save file could not be opened: it is kept as it is and not saved over
    KeptAside,  // the save file was broken: it is kept aside and a new game begins
  };

  void Load();
  // Writes the record; false (and an error line) when it could not, the old file then intact.
  // Each call tries again, except over a save file that could not be opened at load.
  bool Save();
  // The newest notice not yet told, which is then forgotten; a save that works clears it.
  Notice TakeNotice();
  bool HasPlayData() const;
  // Deletes the save file and starts a new record, not written until the next Save.
  void DeletePlayData();

  void SetLevelQuit(bool quit) { levelQuit = quit; }
  bool GetLevelQuit() const { return levelQuit; }
  void SetLevelTimeOut(bool timeout) { levelTimeOut = timeout; }
  bool GetLevelTimeOut() const { return levelTimeOut; }

  // "current.overworld" and "current.level"; anything else is absent.
  std::optional<std::string> GetValue(const std::string& key) const;
  void SetCurrentOverworld(std::optional<std::string> overworldName);
  const std::optional<std::string>& GetCurrentOverworld() const;
  void SetCurrentLevel(std::optional<std::string> levelName);
  const std::optional<std::string>& GetCurrentLevel() const;

  std::vector<std::string> GetAddons() const;
  // 0 for an absent name or one not in the map.
  int GetAddonValue(const std::optional<std::string>& addonName) const;
  void AddAddon(const std::string& addonName, int value);

  // Lookups by scene name give absent for an absent or unknown name; the forms without a
  // name use the scene that is loaded.
  bool HasLevelData(const std::optional<std::string>& name) const;
  bool HasLevelData() const;
  std::shared_ptr<LevelData> GetLevelData(const std::optional<std::string>& name) const;
  std::shared_ptr<LevelData> GetLevelData() const;
  void SetLevelData(const std::string& name, std::shared_ptr<LevelData> data);
  void SetLevelData(std::shared_ptr<LevelData> data);

  bool HasOverworldData(const std::optional<std::string>& name) const;
  bool HasOverworldData() const;
  std::shared_ptr<OverworldData> GetOverworldData(const std::optional<std::string>& name) const;
  std::shared_ptr<OverworldData> GetOverworldData() const;
  void SetOverworldData(const std::string& name, std::shared_ptr<OverworldData> data);
  void SetOverworldData(std::shared_ptr<OverworldData> data);
  std::vector<std::shared_ptr<OverworldData>> GetOverworldDataAsArray() const;

  // The record as it stands, for tools and tests.
  const PlayData& GetPlayData() const { return playData; }
  const std::string& folder() const { return folder_; }
  std::string path() const { return folder_ + PLAY_DATA_PATH; }

 private:
  static std::string AppDataFolder();
  static inline std::unique_ptr<GameData> gameData;
  static inline std::optional<std::string> folderOverride;

  std::string folder_;
  PlayData playData;
  bool leftAlone_ = false;  // the file was there but unreadable: never written over this run
  Notice notice_ = Notice::None;
  bool levelTimeOut = false;
  bool levelQuit = false;
};
