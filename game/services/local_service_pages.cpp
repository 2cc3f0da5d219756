/*
 * Turns a LocalProfile into the text of the service's pages, walking the game's own tables of
 * achievements and leaderboards, so the tables decide which lines appear and in what order, and
 * the profile decides only how each one reads.
 */
#include "game/services/local_service_pages.h"

#include <fmt/format.h>

#include "game/services/service_settings.h"

namespace {

std::string Best(const LocalProfile& profile, std::string_view leaderboardId) {
  auto found = profile.bestScores.find(std::string(leaderboardId));
  // A missing entry reads "-"; a stored best of 0 is still shown as "0" and its line is lit,
  // because presence in the map counts and not the value.
  return found == profile.bestScores.end() ? "-" : fmt::format("{}", found->second);
}

ServicePage::Line BoardLine(const LocalProfile& profile, const service_ids::Entry& board) {
  return {fmt::format("{}   {}", board.title, Best(profile, board.id)),
          profile.bestScores.count(std::string(board.id)) > 0};
}

}  // namespace

ServicePage AchievementsPage(const LocalProfile& profile) {
  ServicePage page;
  int unlocked = 0;
  for (const service_ids::Entry& achievement : service_ids::achievements) {
    const bool lit = profile.Unlocked(std::string(achievement.id));
    unlocked += lit;
    page.lines.push_back({fmt::format("{} {}", lit ? "\u2605" : "\u00b7", achievement.title), lit});
  }
  page.title = fmt::format("Achievements: {} of {} unlocked", unlocked, std::size(service_ids::achievements));
  return page;
}

ServicePage LeaderboardsPage(const LocalProfile& profile) {
  ServicePage page{"Your best scores", {}};
  for (const service_ids::Entry& board : service_ids::leaderboards) page.lines.push_back(BoardLine(profile, board));
  return page;
}

ServicePage LeaderboardPage(const LocalProfile& profile, const std::string& leaderboardId) {
  ServicePage page;
  for (const service_ids::Entry& board : service_ids::leaderboards) {
    // An id that matches no board leaves the page with an empty title as well as no lines.
    if (board.id != leaderboardId) continue;
    page.title = std::string(board.title);
    page.lines.push_back({"Your best   " + Best(profile, board.id), profile.bestScores.count(leaderboardId) > 0});
  }
  return page;
}
