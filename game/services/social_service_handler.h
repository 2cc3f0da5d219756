#pragma once
// The game's side of the games service, one for the whole process: sign-in and sign-out,
// score and achievement reports, the service's own screens, and the rule by which the game
// signs in again by itself.
//
// Every operation but the sign-in itself passes a guard first (LoginCheck): signed in, it
// goes on; signed out but wanting to be (the stored auto-login flag), it signs in again
// silently; otherwise it answers false. Answers come on the main thread, possibly frames
// later.
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/games_service.h"
#include "game/services/social_data.h"

class SocialServiceHandler {
 public:
  using Callback = std::function<void(bool)>;

  // The one handler. Making it activates the games service client (the local profile
  // service unless another was activated first) with its debug logging on.
  static SocialServiceHandler* Get();
  // Drops the handler and the social data, so that the next Get starts as a new process
  // would, with the client active then.
  static void Reset();

  bool IsLoggedIn() const;
  bool IsAutoLogin() const;
  // Sets the flag and saves the file.
  void SetAutoLogin(bool autoLogin);
  // Signs in; the answer becomes the stored flag (saved) before the callback hears it.
  void Login(Callback callback);
  // The same, telling a player's refusal from a failure.
  void SignIn(std::function<void(glow::SignInResult)> callback);
  void Logout();
  void LoginCheck(Callback callback);

  // The callback hears the guard's answer first; then, if it passed, the screen opens.
  void ShowAllLeaderBoards(Callback callback);
  void ShowAchievements(Callback callback);
  void ShowLeaderBoard(Callback callback, const std::string& leaderBoardId);

  // Posts the points rounded down to a whole number; the callback hears the service's answer,
  // or false at once when the guard fails or the points are no number at all.
  void ReportScore(Callback callback, float points, const std::string& leaderBoardId);
  // Reports an achievement unless the service has confirmed it before; a confirmation is
  // stored (saved) for good. The callback hears the service's answer, or the guard's when
  // the service was not asked.
  void ReportProgress(Callback callback, const std::string& achievementId, float progress);

 private:
  SocialServiceHandler();
  static inline std::unique_ptr<SocialServiceHandler> socialHandler;

  SocialData* socialData;
  std::shared_ptr<glow::GamesServiceClient> client;
};
