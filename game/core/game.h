#pragma once
// The facade every scene controller fetches first: it owns the save store, keeps the device
// awake for the rest of the process, and changes scenes by name (at the start of the next
// frame, replacing the whole scene).
#include <memory>
#include <string>

#include "game/core/game_data.h"

class Game {
 public:
  static Game* Get();

  GameData* GetGameData() const { return gameData; }
  void LoadLevelStatus();
  void LoadTitle();
  void LoadLevel(const std::string& name);

 private:
  Game();
  static inline std::unique_ptr<Game> game;
  GameData* gameData;
};
