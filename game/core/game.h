#pragma once
// The facade every scene controller fetches first: it owns the save store, keeps the device
// awake for the rest of the process, and changes scenes by name (at the start of the next
// frame, replacing the whole scene).
//
// A scene that cannot be opened (a missing or broken file, a name that is no scene name)
// never leaves the player on a black screen: it costs one error line in the log, and the
// player goes on to where the change would have led anyway, or stays in a fresh copy of the
// scene they were in, which fades in as any scene does.
#include <memory>
#include <string>

#include "game/core/game_data.h"

class Game {
 public:
  // Where a change goes when its scene cannot be opened.
  enum class Otherwise {
    Stay,              // the scene the player is in, opened again
    CurrentOverworld,  // on to the overworld, as LoadCurrentOverworld
  };

  static Game* Get();

  GameData* GetGameData() const { return gameData; }
  void LoadLevelStatus();
  void LoadTitle();
  void LoadLevel(const std::string& name, Otherwise otherwise = Otherwise::Stay);
  // The overworld the save names as current, when that is the name of an overworld scene;
  // otherwise (an older save, a hand-edited one, one naming a level or the title) and when it
  // cannot be opened, "Overworld-1".
  void LoadCurrentOverworld();

 private:
  Game();
  static inline std::unique_ptr<Game> game;
  GameData* gameData;
};
