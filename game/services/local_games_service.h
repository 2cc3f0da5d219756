#pragma once
// The games service of a machine without an online one: one local player profile. The
// first sign-in asks the player in a small dialog; once agreed, the profile signs in by
// itself until the player signs out, and a refusal is asked again at the next sign-in.
// Achievements and best scores live in the profile's file; the achievements and leaderboard
// screens are overlays over the game, closed with their button or the back key.
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/games_service.h"
#include "game/services/local_profile.h"

class LocalGamesService : public glow::GamesServiceClient {
 public:
  enum class Screen { None, SignIn, Achievements, Leaderboards, Leaderboard };

  explicit LocalGamesService(std::string folder);

  void SignIn(SignInAnswer answer) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void SignOut() override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
  void ReportProgress(const std::string& achievementId, double progress, Answer answer) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void SetDebugLogging(bool on) override { debugLogging_ = on; }
  void Pump() override;

  // The player's choice in the sign-in dialog; it closes the dialog.
  void AnswerSignIn(bool agree);
  // Closes the screen that is open; closing the sign-in dialog refuses.
  void CloseScreen();

  Screen screen() const { return screen_; }
  // The leaderboard the single-leaderboard screen shows.
  const std::string& shownLeaderboard() const { return shownLeaderboard_; }
  const LocalProfile& profile() const { return profile_; }

 private:
  void Open(Screen screen);
  void Log(const std::string& what) const;
  void Store();

  std::string folder_;
  LocalProfile profile_;
  bool profileLeftAlone_ = false;  // its file could not be opened: never written over this run
  bool authenticated_ = false;
  bool debugLogging_ = false;
  Screen screen_ = Screen::None;
  std::string shownLeaderboard_;
  bool overlayShown_ = false;
  std::vector<SignInAnswer> signInWaiting_;  // sign-ins asked for while the dialog is open
  glow::PendingAnswers answers_;
};
