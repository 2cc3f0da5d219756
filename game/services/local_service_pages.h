#pragma once
// What the local profile service's screens say: a title and lines, each lit or dim (an
// unlocked achievement, a leaderboard with a score of the player's).
#include <string>
#include <vector>

#include "game/services/local_profile.h"

struct ServicePage {
  struct Line {
    std::string text;
    bool lit = false;
    bool operator==(const Line&) const = default;
  };
  std::string title;
  std::vector<Line> lines;
};

// Every achievement, locked or unlocked, in the game's order.
ServicePage AchievementsPage(const LocalProfile& profile);
// Every leaderboard with the player's best.
ServicePage LeaderboardsPage(const LocalProfile& profile);
// One leaderboard with the player's best; no lines for a leaderboard the game does not have.
ServicePage LeaderboardPage(const LocalProfile& profile, const std::string& leaderboardId);
