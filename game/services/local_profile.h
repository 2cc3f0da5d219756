#pragma once
// The local player's profile of the local games service, in a JSON file of its own beside
// the save: whether the player agreed to sign in, the progress of each achievement and the
// best score on each leaderboard. Written whole beside the old file and renamed over it; a
// file that cannot be read is kept aside and a new profile starts.
#include <cstdint>
#include <map>
#include <string>

struct LocalProfile {
  static inline const std::string PROFILE_PATH = "/gamesProfile.json";

  bool signedIn = false;
  std::map<std::string, double> achievements;  // id -> progress in percent, 100: unlocked
  std::map<std::string, int64_t> bestScores;   // leaderboard id -> the best score posted

  bool Unlocked(const std::string& achievementId) const;

  // The profile in `folder`, or a new one when there is none or it cannot be read.
  static LocalProfile Load(const std::string& folder);
  // False (and an error line) when it could not be written; the old file is then intact.
  bool Save(const std::string& folder) const;

  bool operator==(const LocalProfile&) const = default;
};
