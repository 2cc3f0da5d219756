// Mirror records of the save files and the sample data of the interop program
// (mono/SaveSamples.cs), built by the same formulas, for the tests and the benchmark.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/nrbf_binder.h"

namespace glow::nrbf::samples {

// Defines save records with their bindings, and functions that fill them with sample data from
// fixed formulas. LevelNames gives the order of the levels, and the position of a name becomes the
// number from which Level derives every other member. Full and Partial combine levels and
// overworlds into whole saves, and Social fills the smaller record. Nothing is random or read from
// outside, so each call gives equal records. The interop program uses the same formulas, so a
// change here needs the same change there.
struct LevelData {
  std::optional<std::string> name;
  float timeMax = 0, timeNeeded = 0, points = 0, bestPoints = 0;
  int32_t followerAlive = 0, followerInGoal = 0;
  float percentFinished = 0;
  int32_t bestFollowerInGoal = 0;
  float bestPercentFinished = 0;
  bool firstTimeBeaten = false, justBeaten = false;
  bool operator==(const LevelData&) const = default;
};

struct OverworldData {
  std::optional<std::string> name;
  int32_t levelCount = 0, levelBeaten = 0;
  float levelPercent = 0, levelPoints = 0;
  int32_t followerAlive = 0, followerInGoal = 0;
  bool operator==(const OverworldData&) const = default;
};

// The pair vectors keep their entries in insertion order, and that order counts when two saves are
// compared.
struct PlayData {
  std::vector<std::pair<std::string, LevelData>> levelDataDict;
  std::vector<std::pair<std::string, OverworldData>> overworldDataDict;
  std::vector<std::pair<std::string, int32_t>> addons;
  std::optional<std::string> currentOverworld, currentLevel;
  bool operator==(const PlayData&) const = default;
};

struct SocialDataEntity {
  bool socialAutoLogin = false;
  std::vector<std::string> achievementsSent;
  bool operator==(const SocialDataEntity&) const = default;
};

// Run this on a binder before it loads or saves these types. The strings are the names on the
// wire, so renaming a C++ member must leave them as they are.
inline void BindSaveRecords(Binder& binder) {
  binder.Bind<LevelData>(
      "LevelData", Field{"name", &LevelData::name}, Field{"timeMax", &LevelData::timeMax},
      Field{"timeNeeded", &LevelData::timeNeeded}, Field{"points", &LevelData::points},
      Field{"bestPoints", &LevelData::bestPoints},
      Field{"followerAlive", &LevelData::followerAlive},
      Field{"followerInGoal", &LevelData::followerInGoal},
      Field{"percentFinished", &LevelData::percentFinished},
      Field{"bestFollowerInGoal", &LevelData::bestFollowerInGoal},
      Field{"bestPercentFinished", &LevelData::bestPercentFinished},
      Field{"firstTimeBeaten", &LevelData::firstTimeBeaten},
      Field{"justBeaten", &LevelData::justBeaten});
  binder.Bind<OverworldData>("OverworldData", Field{"name", &OverworldData::name},
                             Field{"levelCount", &OverworldData::levelCount},
                             Field{"levelBeaten", &OverworldData::levelBeaten},
                             Field{"levelPercent", &OverworldData::levelPercent},
                             Field{"levelPoints", &OverworldData::levelPoints},
                             Field{"followerAlive", &OverworldData::followerAlive},
                             Field{"followerInGoal", &OverworldData::followerInGoal});
  binder.Bind<PlayData>("PlayData", Field{"levelDataDict", &PlayData::levelDataDict},
                        Field{"overworldDataDict", &PlayData::overworldDataDict},
                        Field{"addons", &PlayData::addons},
                        Field{"currentOverworld", &PlayData::currentOverworld},
                        Field{"currentLevel", &PlayData::currentLevel});
  binder.Bind<SocialDataEntity>("SocialDataEntity",
                                Field{"socialAutoLogin", &SocialDataEntity::socialAutoLogin},
                                Field{"achievementsSent", &SocialDataEntity::achievementsSent});
}

// Gives 48 names: 5 worlds of 8 levels, 7 levels of world 0 and one more. The order matters, since
// Full uses the index as the seed of each level.
inline std::vector<std::string> LevelNames() {
  std::vector<std::string> names;
  for (int w = 1; w <= 5; ++w) {
    for (int l = 1; l <= 8; ++l)
      names.push_back("Level-" + std::to_string(w) + "-" + std::to_string(l));
  }
  // World 0 comes after the others, so "Level-0-1" has index 40 and "T-1" the last, 47.
  for (int l = 1; l <= 7; ++l) names.push_back("Level-0-" + std::to_string(l));
  names.push_back("T-1");
  return names;
}

// Everything but the name follows from i. For i = 4: timeMax 64, timeNeeded 28.25, points 502,
// bestPoints 502.5, 14 followers alive and 13 in goal, 50 percent, beaten for the first time but
// not just beaten.
inline LevelData Level(std::optional<std::string> name, int i) {
  LevelData d;
  d.name = std::move(name);
  d.timeMax = static_cast<float>(60 + i);
  // The product is taken before the remainder: i = 10 gives 70 % 60 = 10, so 10.25. With i from 0
  // the result stays below timeMax.
  d.timeNeeded = static_cast<float>(i * 7 % 60) + 0.25f;
  d.points = static_cast<float>(i) * 125.5f;
  // Adds 0, 0.5 or 1, so the best is not below the points. Such halves are exact in a float at
  // this size, which lets the tests compare with ==.
  d.bestPoints = d.points + 0.5f * static_cast<float>(i % 3);
  d.followerAlive = 10 + i % 5;
  // Takes off at most 2 from a number that is at least 10 for the indexes used here, so it neither
  // goes negative nor exceeds the followers alive.
  d.followerInGoal = d.followerAlive - i % 3;
  // The remainder runs from 0 to 8, which makes steps of 12.5 from 0 to 100.
  d.percentFinished = 12.5f * static_cast<float>(i % 9);
  d.bestFollowerInGoal = d.followerInGoal;
  d.bestPercentFinished = d.percentFinished;
  d.firstTimeBeaten = i % 2 == 0;
  d.justBeaten = i % 3 == 0;
  return d;
}

inline OverworldData Overworld(std::string name, int k) {
  OverworldData o;
  o.name = std::move(name);
  o.levelCount = 8;
  // Full passes k from 0 to 5, which gives 2 to 7 beaten levels. The cap at levelCount takes
  // effect only from k = 7 on.
  o.levelBeaten = std::min(8, k + 2);
  o.levelPercent = 12.5f * static_cast<float>(k);
  o.levelPoints = 1000.5f * static_cast<float>(k);
  o.followerAlive = 50 + k;
  o.followerInGoal = 40 + k;
  return o;
}

// Every level of every world, six overworlds, addons with non-ASCII and empty names.
inline PlayData Full() {
  PlayData p;
  std::vector<std::string> names = LevelNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // The key and the name inside the record are the same here, unlike in Partial.
    p.levelDataDict.emplace_back(names[i], Level(names[i], static_cast<int>(i)));
  }
  const char* worlds[] = {"Overworld-1", "Overworld-2", "Overworld-3",
                          "Overworld-4", "Overworld-5", "Overworld-S"};
  for (int k = 0; k < 6; ++k) p.overworldDataDict.emplace_back(worlds[k], Overworld(worlds[k], k));
  // The values reach both ends of int32_t. The emoji lies beyond U+FFFF, so it needs two UTF-16
  // units but four UTF-8 bytes, and the empty key checks that an empty string is not taken for a
  // missing one.
  p.addons = {{"extraLife", 3},
              {"Bonus-\u00C4rger", -7},
              {"\u30DC\u30FC\u30CA\u30B9", 42},
              {"emoji-\U0001F600", INT32_MAX},
              {"", INT32_MIN}};
  p.currentOverworld = "Overworld-S";
  // A name that LevelNames really yields, at index 39.
  p.currentLevel = "Level-5-8";
  return p;
}

inline PlayData Partial() {
  PlayData p;
  // The key is set but the name in the record is null, while the overworld below has an empty
  // name. The two must stay apart when saved and loaded. Addons stay empty and currentLevel stays
  // null.
  p.levelDataDict.emplace_back("Level-1-1", Level(std::nullopt, 4));
  p.overworldDataDict.emplace_back("Overworld-1", Overworld("", 1));
  p.currentOverworld = "Overworld-1";
  return p;
}

inline SocialDataEntity Social() {
  // Fills the members in the order of their declaration, so reordering the struct breaks this
  // line. One id has accented letters and a star, to test text outside ASCII.
  return {true,
          {"achievement_w11_completed_100", "achievement_training_completed",
           "CgkI-\u00E9t\u00E9-\u2605", "achievement_100_rescued",
           "achievement_special_world_unlocked"}};
}

}  // namespace glow::nrbf::samples
