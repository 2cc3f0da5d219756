#pragma once
// The games service's leaderboard of each level, and of the game's total points ("pts").
#include <map>
#include <optional>
#include <string>

class SocialServiceLeaderBoardsMapping {
 public:
  SocialServiceLeaderBoardsMapping() = delete;

  // "pts", the levels of worlds 1 to 5 and those of the special world (world 0); the
  // training level has none.
  static const std::map<std::string, std::string> mapping;

  static std::optional<std::string> GetLeaderBoardId(const std::string& key);
};
