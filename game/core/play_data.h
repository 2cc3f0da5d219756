#pragma once
// The player's whole progress: the root record of the save file. A new record has its maps
// empty and both current-scene names absent. Fields in the order stored files have them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/payload.h"
#include "game/core/level_data.h"
#include "game/core/overworld_data.h"
#include "game/core/record_map.h"

class PlayData : public glow::Boxed {
 public:
  RecordMap<std::shared_ptr<LevelData>> levelDataDict;          // levels ever finished
  RecordMap<std::shared_ptr<OverworldData>> overworldDataDict;  // overworlds ever entered
  RecordMap<int32_t> addons;
  std::optional<std::string> currentOverworld;  // the overworld last entered
  std::optional<std::string> currentLevel;      // the level last entered ("none" after the outro)

  std::string Describe() const override { return "PlayData"; }
};
