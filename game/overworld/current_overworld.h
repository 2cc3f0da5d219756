#pragma once
// The overworld to return to. A save written by a level opened straight from the command
// line has none stored; the first world then stands in rather than a scene that cannot load.
#include <string>

#include "game/core/game_data.h"

inline std::string CurrentOverworldOrFirst(GameData& store) {
  const std::string& overworld = store.GetCurrentOverworld().value_or("");
  return overworld.empty() ? "Overworld-1" : overworld;
}
