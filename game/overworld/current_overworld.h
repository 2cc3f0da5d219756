#pragma once
// The overworld to return to. A save written by a level opened straight from the command
// line has none stored; the first world then stands in rather than a scene that cannot load.
// (What a stored name may open is for the scene change to judge: see Game.)
#include <string>

#include "game/core/game_data.h"

inline constexpr const char* kFirstOverworld = "Overworld-1";

inline std::string CurrentOverworldOrFirst(GameData& store) {
  const std::string& overworld = store.GetCurrentOverworld().value_or("");
  return overworld.empty() ? kFirstOverworld : overworld;
}
