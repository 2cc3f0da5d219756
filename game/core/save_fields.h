/*
 * Ties the saved record classes to their stored names and ordered field lists. Each class name
 * constant goes with a tuple of Field entries, a stored name beside a member pointer, and
 * save_format.cpp binds the pairs to its Binders. The same tables serve writing and reading, so an
 * edit here changes both at once.
 */
#pragma once
// The members of the saved records under the names, in the order and with the types that
// every stored save file has them: changing any of these breaks the players' saves.
#include <tuple>

#include "engine/io/nrbf_binder.h"
#include "game/core/level_data.h"
#include "game/core/overworld_data.h"
#include "game/core/play_data.h"

namespace save_fields {

using glow::nrbf::Field;

inline constexpr std::string_view kLevelData = "LevelData";
// A tuple, not an array, because the member pointers differ in type: optional string, float,
// int32_t and bool.
inline constexpr auto kLevelDataFields = std::tuple{
    Field{"name", &LevelData::name},
    Field{"timeMax", &LevelData::timeMax},
    Field{"timeNeeded", &LevelData::timeNeeded},
    Field{"points", &LevelData::points},
    Field{"bestPoints", &LevelData::bestPoints},
    Field{"followerAlive", &LevelData::followerAlive},
    Field{"followerInGoal", &LevelData::followerInGoal},
    Field{"percentFinished", &LevelData::percentFinished},
    Field{"bestFollowerInGoal", &LevelData::bestFollowerInGoal},
    Field{"bestPercentFinished", &LevelData::bestPercentFinished},
    Field{"firstTimeBeaten", &LevelData::firstTimeBeaten},
    Field{"justBeaten", &LevelData::justBeaten}};

inline constexpr std::string_view kOverworldData = "OverworldData";
// Two names recur from LevelData without clashing, since each tuple is bound under its own class
// name.
inline constexpr auto kOverworldDataFields = std::tuple{
    Field{"name", &OverworldData::name},
    Field{"levelCount", &OverworldData::levelCount},
    Field{"levelBeaten", &OverworldData::levelBeaten},
    Field{"levelPercent", &OverworldData::levelPercent},
    Field{"levelPoints", &OverworldData::levelPoints},
    Field{"followerAlive", &OverworldData::followerAlive},
    Field{"followerInGoal", &OverworldData::followerInGoal}};

inline constexpr std::string_view kPlayData = "PlayData";
// The first two maps hold LevelData and OverworldData, so those classes are bound beside this one.
inline constexpr auto kPlayDataFields = std::tuple{
    Field{"levelDataDict", &PlayData::levelDataDict},
    Field{"overworldDataDict", &PlayData::overworldDataDict},
    Field{"addons", &PlayData::addons},
    Field{"currentOverworld", &PlayData::currentOverworld},
    Field{"currentLevel", &PlayData::currentLevel}};

}  // namespace save_fields
