#pragma once
// Which achievements of the games service a level result, an overworld or the game's
// follower total earns. Each answer is a new list of achievement ids, possibly empty.
#include <map>
#include <string>
#include <vector>

#include "game/core/level_data.h"
#include "game/core/overworld_data.h"

class SocialServiceAchievementsMapping {
 public:
  SocialServiceAchievementsMapping() = delete;

  using Conditions = std::map<std::string, std::string>;  // condition -> achievement id

  // Level name -> "100%" -> id: the training level and worlds 1 to 5 (the special world's
  // levels have none).
  static const std::map<std::string, Conditions> levelMapping;
  // Overworld name -> "reached" -> id.
  static const std::map<std::string, Conditions> overWorldMapping;
  // Follower threshold ("100", "200", "400") -> id.
  static const std::map<std::string, std::string> followerMapping;

  // The level's "100%" achievement when every follower alive at the end reached the goal.
  static std::vector<std::string> GetLevelAchivements(const LevelData& levelData);
  // The overworld's "reached" achievement, whenever that overworld is reported.
  static std::vector<std::string> GetOverWorldAchivements(const OverworldData& overworldData);
  // Every threshold the total has reached, lowest first.
  static std::vector<std::string> GetFollowerAchivements(int total);
};
