#pragma once
// The overworld to return to. A save written by a level opened straight from the command
// line has none stored, and one from elsewhere may name anything; the first world then
// stands in rather than a scene that cannot load or a file that is no scene.
#include <string>

#include "engine/scene/scene_loader.h"
#include "game/core/game_data.h"

inline constexpr const char* kFirstOverworld = "Overworld-1";

inline std::string CurrentOverworldOrFirst(GameData& store) {
  const std::string& overworld = store.GetCurrentOverworld().value_or("");
  return glow::IsSceneName(overworld) ? overworld : kFirstOverworld;
}
