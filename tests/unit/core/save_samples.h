// Save records for the tests and the benchmark, made by the same formulas as the Mono peer
// (mono/GameSaves.cs) makes them, so that both sides can compare field for field.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/play_data.h"
#include "game/core/save_format.h"

namespace save_samples {

// Every level of every world, then the training levels and the tutorial.
inline std::vector<std::string> LevelNames() {
  std::vector<std::string> names;
  for (int w = 1; w <= 5; ++w) {
    for (int l = 1; l <= 8; ++l) names.push_back("Level-" + std::to_string(w) + "-" + std::to_string(l));
  }
  for (int l = 1; l <= 7; ++l) names.push_back("Level-0-" + std::to_string(l));
  names.push_back("T-1");
  return names;
}

inline const std::vector<std::string>& OverworldNames() {
  static const std::vector<std::string> names = {"Overworld-1", "Overworld-2", "Overworld-3",
                                                 "Overworld-4", "Overworld-5", "Overworld-S"};
  return names;
}

inline std::shared_ptr<LevelData> Level(std::optional<std::string> name, int i) {
  auto d = std::make_shared<LevelData>();
  d->name = std::move(name);
  d->timeMax = 500;
  d->timeNeeded = 30.5f + static_cast<float>(i) * 1.25f;
  d->followerAlive = 12 + i % 7;
  d->followerInGoal = d->followerAlive - i % 4;
  d->percentFinished = 100.0f * static_cast<float>(d->followerInGoal) / static_cast<float>(d->followerAlive);
  d->points = static_cast<float>(d->followerInGoal) * 100.0f + 0.1f * static_cast<float>(i);
  d->bestPoints = d->points + static_cast<float>(i % 3) * 50.0f;
  d->bestFollowerInGoal = d->followerInGoal + i % 2;
  d->bestPercentFinished = d->percentFinished;
  d->firstTimeBeaten = i % 5 == 0;
  d->justBeaten = i % 6 == 1;
  return d;
}

inline std::shared_ptr<OverworldData> Overworld(std::optional<std::string> name, int k) {
  auto o = std::make_shared<OverworldData>();
  o->name = std::move(name);
  o->levelCount = 8;
  o->levelBeaten = 8 - k % 3;
  o->levelPercent = 87.5f - static_cast<float>(k) * 2.5f;
  o->levelPoints = 9100.75f + static_cast<float>(k) * 333.25f;
  o->followerAlive = 120 + k;
  o->followerInGoal = 100 + 2 * k;
  return o;
}

inline PlayData Full() {
  PlayData p;
  std::vector<std::string> levels = LevelNames();
  for (size_t i = 0; i < levels.size(); ++i) {
    p.levelDataDict.Set(levels[i], Level(levels[i], static_cast<int>(i)));
  }
  for (size_t k = 0; k < OverworldNames().size(); ++k) {
    const std::string& world = OverworldNames()[k];
    p.overworldDataDict.Set(world, Overworld(world, static_cast<int>(k)));
  }
  p.addons.Set("glow", 1);
  p.addons.Set("speeder", 250);
  p.addons.Set("night", -3);
  p.currentOverworld = "Overworld-S";
  p.currentLevel = "Level-5-8";
  return p;
}

// Absent strings wherever the records have strings, and an absent record.
inline PlayData Absent() {
  PlayData p;
  p.levelDataDict.Set("Level-1-1", Level(std::nullopt, 3));
  p.levelDataDict.Set("Level-1-2", nullptr);
  p.overworldDataDict.Set("Overworld-1", Overworld(std::nullopt, 1));
  return p;
}

inline PlayData NonAscii() {
  PlayData p;
  const char* levels[] = {"Niveau-\u00E9t\u00E9-1", "\u30EC\u30D9\u30EB-2", "Level-\U0001F31F"};
  for (int i = 0; i < 3; ++i) p.levelDataDict.Set(levels[i], Level(levels[i], i));
  p.overworldDataDict.Set("\u00DCberwelt-1", Overworld("\u00DCberwelt-1", 2));
  p.addons.Set("Gl\u00FChw\u00FCrmchen", 7);
  p.addons.Set("", 0);
  p.currentOverworld = "\u00DCberwelt-1";
  p.currentLevel = "\u30EC\u30D9\u30EB-2";
  return p;
}

// Two records are equal when every field is: their files are then byte for byte the same.
inline std::vector<uint8_t> Bytes(const PlayData& data) { return WritePlayData(data).value(); }

}  // namespace save_samples
