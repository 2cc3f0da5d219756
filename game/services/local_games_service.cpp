/*
 * Serves sign-in, scores and achievements from a local profile that is saved when a request
 * changes it. Callers' answers are not called on the spot but queued, and Pump delivers them, so
 * it has to be called regularly. The open screen is shared state: requests set it, the overlay
 * draws it, and the player's choice comes back through AnswerSignIn or CloseScreen.
 */
#include "game/services/local_games_service.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/runtime/engine.h"
#include "game/services/local_service_overlay.h"
#include "game/services/service_settings.h"

namespace {

bool Listed(std::span<const service_ids::Entry> catalogue, const std::string& id) {
  return std::any_of(catalogue.begin(), catalogue.end(),
                     [&](const service_ids::Entry& entry) { return entry.id == id; });
}

}  // namespace

LocalGamesService::LocalGamesService(std::string folder) : folder_(std::move(folder)) {
  FileFound found = FileFound::Missing;
  // Load gets the member, as the parameter has already been moved from.
  profile_ = LocalProfile::Load(folder_, &found);
  profileLeftAlone_ = found == FileFound::LeftAlone;
}

void LocalGamesService::Log(const std::string& what) const {
  if (debugLogging_) spdlog::info("games service: {}", what);
}

void LocalGamesService::Store() { profile_.Save(folder_, profileLeftAlone_); }

// A profile that agreed earlier signs in without a dialog. Otherwise the answer waits for the
// player's choice; further calls while the dialog is open join the same list, and one choice
// answers them all.
void LocalGamesService::SignIn(SignInAnswer answer) {
  if (!authenticated_ && profile_.signedIn) {
    authenticated_ = true;
    Log("signed in with the local profile");
  }
  if (authenticated_) {
    answers_.Add([answer = std::move(answer)](bool) { answer(glow::SignInResult::SignedIn); }, true);
    return;
  }
  Log("asking the player to sign in");
  signInWaiting_.push_back(std::move(answer));
  Open(Screen::SignIn);
}

void LocalGamesService::AnswerSignIn(bool agree) {
  // A choice that arrives when no dialog is open is ignored, so the profile cannot change by a
  // repeated press.
  if (screen_ != Screen::SignIn) return;
  screen_ = Screen::None;
  Log(agree ? "the player signed in" : "the player did not sign in");
  if (agree) {
    authenticated_ = true;
    profile_.signedIn = true;
    Store();
  }
  // The local dialog cannot fail: it is answered yes, or no ("Not now", the back key).
  for (SignInAnswer& answer : signInWaiting_) {
    answers_.Add([answer = std::move(answer)](bool yes) {
      answer(yes ? glow::SignInResult::SignedIn : glow::SignInResult::Declined);
    }, agree);
  }
  // The entries have been moved from, and must not be answered again by a later dialog.
  signInWaiting_.clear();
}

void LocalGamesService::SignOut() {
  Log("signed out");
  authenticated_ = false;
  if (profile_.signedIn) {
    profile_.signedIn = false;
    Store();
  }
  // An open sign-in dialog stays, since answers are still waiting on it; other screens belong to
  // the player who just left.
  if (screen_ != Screen::SignIn) screen_ = Screen::None;
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) {
  bool taken = authenticated_ && Listed(service_ids::leaderboards, leaderboardId);
  Log("score " + std::to_string(score) + " for " + leaderboardId + (taken ? "" : " refused"));
  if (taken) {
    // try_emplace leaves an existing best alone: with 500 stored, 450 changes nothing and 620 is
    // saved. A first score is saved whatever its value. The answer is yes in all these cases, as
    // it tells whether the score was accepted, not whether it was a best.
    auto [best, added] = profile_.bestScores.try_emplace(leaderboardId, score);
    if (added || score > best->second) {
      best->second = score;
      Store();
    }
  }
  answers_.Add(std::move(answer), taken);
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double progress, Answer answer) {
  // NaN would pass through clamp and be written to JSON as null, which the profile's loader
  // refuses.
  bool taken = authenticated_ && std::isfinite(progress) && Listed(service_ids::achievements, achievementId);
  Log("progress " + std::to_string(progress) + " of " + achievementId + (taken ? "" : " refused"));
  if (taken) {
    // Progress only rises: 130 is kept as 100, and 40 reported after 60 leaves 60.
    const double clamped = std::clamp(progress, 0.0, 100.0);
    auto [known, added] = profile_.achievements.try_emplace(achievementId, clamped);
    if (added || clamped > known->second) {
      known->second = clamped;
      Store();
    }
  }
  answers_.Add(std::move(answer), taken);
}

void LocalGamesService::ShowAchievementsUI() { Open(Screen::Achievements); }

void LocalGamesService::ShowLeaderboardUI() { Open(Screen::Leaderboards); }

void LocalGamesService::ShowLeaderboardUI(const std::string& leaderboardId) {
  if (!Listed(service_ids::leaderboards, leaderboardId)) {
    Log("no leaderboard " + leaderboardId + " to show");
    return;
  }
  shownLeaderboard_ = leaderboardId;
  Open(Screen::Leaderboard);
}

void LocalGamesService::Open(Screen screen) {
  // The service's screens are the signed-in player's; the dialog stays until answered.
  if (screen_ == Screen::SignIn || (screen != Screen::SignIn && !authenticated_)) return;
  screen_ = screen;
}

void LocalGamesService::CloseScreen() {
  if (screen_ == Screen::SignIn) {
    // Closing the dialog counts as a refusal so that the waiting answers are still given.
    AnswerSignIn(false);
    return;
  }
  screen_ = Screen::None;
}

// The order matters: a refusal by the back key is queued before the delivery and so answered in
// the same call, and the overlay is synced last, so it shows any screen that an answer has just
// opened.
void LocalGamesService::Pump() {
  glow::Engine* engine = glow::Engine::current();
  if (engine && screen_ != Screen::None && engine->input().backPressed()) {
    engine->input().ClaimBack();  // the back key closes the screen, and does nothing else
    CloseScreen();
  }
  answers_.Deliver();
  // The scene is only looked at while a screen is open, and once more to take it away.
  if (engine && engine->scene() && (screen_ != Screen::None || overlayShown_)) {
    LocalServiceOverlay::Sync(*engine->scene(), *this);
    overlayShown_ = screen_ != Screen::None;
  }
}
