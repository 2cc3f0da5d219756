// The engine tests' mirror of the game's save records, bound as the game binds its own, and
// the shared sample saves built from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/nrbf_binder.h"
#include "tests/support/save_samples.h"

namespace glow::nrbf::mirror {

// Plain structs that mirror the save records, with one function that tells a binder which wire
// name belongs to which member. A binder must go through that function before it loads or saves
// any of these types. The defaults are zero, false, empty or no string, and the defaulted
// comparisons look at every member, so tests can compare whole records with ==. An optional string
// keeps a null string apart from an empty one.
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

// Dictionaries are vectors of pairs, not maps, so entries keep their order. Two saves with the
// same entries in another order are not equal.
struct PlayData {
  std::vector<std::pair<std::string, LevelData>> levelDataDict;
  std::vector<std::pair<std::string, OverworldData>> overworldDataDict;
  std::vector<std::pair<std::string, int32_t>> addons;
  // No value here means null, which differs from an empty string in the comparison.
  std::optional<std::string> currentOverworld, currentLevel;
  bool operator==(const PlayData&) const = default;
};

struct SocialDataEntity {
  bool socialAutoLogin = false;
  // These strings are not optional, so a null entry in the list has no form of its own in this
  // record.
  std::vector<std::string> achievementsSent;
  bool operator==(const SocialDataEntity&) const = default;
};

// Each name is paired with its member by hand. Many members share a type, so a name set beside the
// wrong float would still compile and only show up in the data.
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
  // The first two dictionaries hold the records bound above as their values, while addons holds
  // bare integers.
  binder.Bind<PlayData>("PlayData", Field{"levelDataDict", &PlayData::levelDataDict},
                        Field{"overworldDataDict", &PlayData::overworldDataDict},
                        Field{"addons", &PlayData::addons},
                        Field{"currentOverworld", &PlayData::currentOverworld},
                        Field{"currentLevel", &PlayData::currentLevel});
  binder.Bind<SocialDataEntity>("SocialDataEntity",
                                Field{"socialAutoLogin", &SocialDataEntity::socialAutoLogin},
                                Field{"achievementsSent", &SocialDataEntity::achievementsSent});
}

using Samples = save_samples::Samples<PlayData>;

}  // namespace glow::nrbf::mirror
