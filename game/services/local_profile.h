#pragma once
// The local player's profile of the local games service, in a JSON file of its own beside
// the save: whether the player agreed to sign in, the progress of each achievement and the
// best score on each leaderboard. Written whole beside the old file and renamed over it; a
// file that is read and found broken is kept aside and a new profile starts, one that cannot
// be opened is left as it is (and must not be saved over in that run).
#include <cstdint>
#include <map>
#include <string>

#include "game/core/save_file.h"

struct LocalProfile {
  static inline const std::string PROFILE_PATH = "/gamesProfile.json";

  bool signedIn = false;
  std::map<std::string, double> achievements;  // id -> progress in percent, 100: unlocked
  std::map<std::string, int64_t> bestScores;   // leaderboard id -> the best score posted

  bool Unlocked(const std::string& achievementId) const;

  // The profile in `folder`, or a new one when there is none or it cannot be read; `found`
  // tells which.
  static LocalProfile Load(const std::string& folder, FileFound* found = nullptr);
  // False (and an error line) when it could not be written, or must not be because the file
  // was left alone at load; the old file is then intact.
  bool Save(const std::string& folder, bool leftAlone = false) const;

  bool operator==(const LocalProfile&) const = default;
};
