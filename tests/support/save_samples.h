// The sample saves of the save-format tests and benchmarks, made by the same formulas as the
// Mono peer (mono/Samples.cs) makes them, so that both sides can compare field for field.
// One set of formulas for both kinds of records: the game's own (maps of shared records) and
// the engine tests' mirror of them (lists of plain records); Samples<PlayData> builds either.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A save map: the mirror's list of (name, record) pairs...
template <class Map>
struct SaveMap {
  using Held = typename Map::value_type::second_type;
  static void Put(Map& map, std::string name, Held held) { map.emplace_back(std::move(name), std::move(held)); }
};

// ...or the game's RecordMap.
template <class Map>
  requires requires { typename Map::Entry; }
struct SaveMap<Map> {
  using Held = typename Map::Entry::second_type;
  static void Put(Map& map, std::string name, Held held) { map.Set(std::move(name), std::move(held)); }
};

// How a map holds a record: the mirror by value, the game behind a shared pointer.
template <class Held>
struct Holding {
  static Held New() { return Held{}; }
  static Held& Record(Held& held) { return held; }
};

template <class R>
struct Holding<std::shared_ptr<R>> {
  static std::shared_ptr<R> New() { return std::make_shared<R>(); }
  static R& Record(std::shared_ptr<R>& held) { return *held; }
};

template <class PlayData>
struct Samples {
  using Levels = SaveMap<decltype(PlayData::levelDataDict)>;
  using Overworlds = SaveMap<decltype(PlayData::overworldDataDict)>;
  using Addons = SaveMap<decltype(PlayData::addons)>;
  using LevelHeld = typename Levels::Held;
  using OverworldHeld = typename Overworlds::Held;

  static LevelHeld Level(std::optional<std::string> name, int i) {
    LevelHeld held = Holding<LevelHeld>::New();
    auto& d = Holding<LevelHeld>::Record(held);
    d.name = std::move(name);
    d.timeMax = static_cast<float>(60 + i);
    d.timeNeeded = static_cast<float>(i * 7 % 60) + 0.25f;
    d.points = static_cast<float>(i) * 125.5f;
    d.bestPoints = d.points + 0.5f * static_cast<float>(i % 3);
    d.followerAlive = 10 + i % 5;
    d.followerInGoal = d.followerAlive - i % 3;
    d.percentFinished = 12.5f * static_cast<float>(i % 9);
    d.bestFollowerInGoal = d.followerInGoal;
    d.bestPercentFinished = d.percentFinished;
    d.firstTimeBeaten = i % 2 == 0;
    d.justBeaten = i % 3 == 0;
    return held;
  }

  static OverworldHeld Overworld(std::optional<std::string> name, int k) {
    OverworldHeld held = Holding<OverworldHeld>::New();
    auto& o = Holding<OverworldHeld>::Record(held);
    o.name = std::move(name);
    o.levelCount = 8;
    o.levelBeaten = std::min(8, k + 2);
    o.levelPercent = 12.5f * static_cast<float>(k);
    o.levelPoints = 1000.5f * static_cast<float>(k);
    o.followerAlive = 50 + k;
    o.followerInGoal = 40 + k;
    return held;
  }

  // Every level of every world, six overworlds, addons with non-ASCII and empty names and the
  // extremes of their values.
  static PlayData Full() {
    PlayData p;
    std::vector<std::string> levels = LevelNames();
    for (size_t i = 0; i < levels.size(); ++i) {
      Levels::Put(p.levelDataDict, levels[i], Level(levels[i], static_cast<int>(i)));
    }
    for (size_t k = 0; k < OverworldNames().size(); ++k) {
      const std::string& world = OverworldNames()[k];
      Overworlds::Put(p.overworldDataDict, world, Overworld(world, static_cast<int>(k)));
    }
    Addons::Put(p.addons, "extraLife", 3);
    Addons::Put(p.addons, "Bonus-\u00C4rger", -7);
    Addons::Put(p.addons, "\u30DC\u30FC\u30CA\u30B9", 42);
    Addons::Put(p.addons, "emoji-\U0001F600", INT32_MAX);
    Addons::Put(p.addons, "", INT32_MIN);
    p.currentOverworld = "Overworld-S";
    p.currentLevel = "Level-5-8";
    return p;
  }

  // One of each record, a level without a name and an overworld with an empty one.
  static PlayData Partial() {
    PlayData p;
    Levels::Put(p.levelDataDict, "Level-1-1", Level(std::nullopt, 4));
    Overworlds::Put(p.overworldDataDict, "Overworld-1", Overworld("", 1));
    p.currentOverworld = "Overworld-1";
    return p;
  }

  // Absent strings wherever the records have strings, and an absent record: only the game's
  // maps can hold one.
  static PlayData Absent() {
    PlayData p;
    Levels::Put(p.levelDataDict, "Level-1-1", Level(std::nullopt, 3));
    Levels::Put(p.levelDataDict, "Level-1-2", nullptr);
    Overworlds::Put(p.overworldDataDict, "Overworld-1", Overworld(std::nullopt, 1));
    return p;
  }

  // Non-ASCII names in every place a name goes, one beyond the basic multilingual plane.
  static PlayData NonAscii() {
    PlayData p;
    const char* levels[] = {"Niveau-\u00E9t\u00E9-1", "\u30EC\u30D9\u30EB-2", "Level-\U0001F31F"};
    for (int i = 0; i < 3; ++i) Levels::Put(p.levelDataDict, levels[i], Level(levels[i], i));
    Overworlds::Put(p.overworldDataDict, "\u00DCberwelt-1", Overworld("\u00DCberwelt-1", 2));
    Addons::Put(p.addons, "Gl\u00FChw\u00FCrmchen", 7);
    Addons::Put(p.addons, "", 0);
    p.currentOverworld = "\u00DCberwelt-1";
    p.currentLevel = "\u30EC\u30D9\u30EB-2";
    return p;
  }
};

template <class SocialDataEntity>
SocialDataEntity Social() {
  return {true,
          {"achievement_w11_completed_100", "achievement_training_completed", "CgkI-\u00E9t\u00E9-\u2605",
           "achievement_100_rescued", "achievement_special_world_unlocked"}};
}

}  // namespace save_samples
