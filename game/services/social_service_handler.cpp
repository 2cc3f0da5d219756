/*
 * Stands between the game and the active GamesServiceClient, combining its calls with the local
 * SocialData record. Show and report operations go through LoginCheck, which may answer at once or
 * after a silent sign-in, and continue in its callback. Those callbacks hold the client and the
 * ids by value, because the caller's arguments may be gone by the time an answer comes.
 */
#include "game/services/social_service_handler.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/core/game_data.h"
#include "game/services/local_games_service.h"

SocialServiceHandler* SocialServiceHandler::Get() {
  // The constructor is private, so std::make_unique could not call it.
  if (!socialHandler) socialHandler.reset(new SocialServiceHandler());
  return socialHandler.get();
}

void SocialServiceHandler::Reset() {
  // The handler holds a plain pointer to the SocialData instance, so it goes first.
  socialHandler.reset();
  SocialData::Reset();
}

SocialServiceHandler::SocialServiceHandler() {
  if (!glow::GamesServiceClient::Active()) {
    glow::GamesServiceClient::Activate(std::make_shared<LocalGamesService>(GameData::Get()->folder()));
  }
  client = glow::GamesServiceClient::Active();
  client->SetDebugLogging(true);
  socialData = SocialData::Get();
}

bool SocialServiceHandler::IsLoggedIn() const { return client->IsAuthenticated(); }

bool SocialServiceHandler::IsAutoLogin() const { return socialData->GetSocialAutoLogin(); }

void SocialServiceHandler::SetAutoLogin(bool autoLogin) {
  socialData->SetSocialAutoLogin(autoLogin);
  socialData->Save();
}

void SocialServiceHandler::Login(Callback callback) {
  SignIn([callback = std::move(callback)](glow::SignInResult result) { callback(result == glow::SignInResult::SignedIn); });
}

void SocialServiceHandler::SignIn(std::function<void(glow::SignInResult)> callback) {
  client->SignIn([data = socialData, callback = std::move(callback)](glow::SignInResult result) {
    // A refusal or a failure clears the flag too, so later LoginCheck calls answer false without
    // trying to sign in until the flag is set again.
    data->SetSocialAutoLogin(result == glow::SignInResult::SignedIn);
    data->Save();
    callback(result);
  });
}

void SocialServiceHandler::Logout() { client->SignOut(); }

void SocialServiceHandler::LoginCheck(Callback callback) {
  if (IsLoggedIn()) {
    callback(true);
  } else if (IsAutoLogin()) {
    Login(std::move(callback));
  } else {
    callback(false);
  }
}

void SocialServiceHandler::ShowAllLeaderBoards(Callback callback) {
  // The copied shared_ptr keeps the client alive until the answer comes, even if Reset drops the
  // handler meanwhile.
  LoginCheck([client = client, callback = std::move(callback)](bool passed) {
    callback(passed);
    if (passed) client->ShowLeaderboardUI();
  });
}

void SocialServiceHandler::ShowAchievements(Callback callback) {
  LoginCheck([client = client, callback = std::move(callback)](bool passed) {
    callback(passed);
    if (passed) client->ShowAchievementsUI();
  });
}

void SocialServiceHandler::ShowLeaderBoard(Callback callback, const std::string& leaderBoardId) {
  LoginCheck([client = client, callback = std::move(callback), leaderBoardId](bool passed) {
    callback(passed);
    if (passed) client->ShowLeaderboardUI(leaderBoardId);
  });
}

void SocialServiceHandler::ReportScore(Callback callback, float points, const std::string& leaderBoardId) {
  // A cast of a value outside int64's range (or of no number) is undefined; no service
  // wants such a score anyway.
  const double whole = std::floor(static_cast<double>(points));
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too. 2^63
  // itself is excluded, since int64 ends one below it. In range, 12.7 becomes 12 and -0.5 becomes
  // -1.
  if (!(whole >= -0x1p63 && whole < 0x1p63)) {
    spdlog::warn("A score of {} for {} is not posted: it is no whole number a leaderboard can hold",
                 points, leaderBoardId);
    callback(false);
    return;
  }
  LoginCheck([client = client, callback = std::move(callback), score = static_cast<int64_t>(whole),
              leaderBoardId](bool passed) {
    if (!passed) {
      callback(false);
      return;
    }
    client->ReportScore(score, leaderBoardId, callback);
  });
}

void SocialServiceHandler::ReportProgress(Callback callback, const std::string& achievementId, float progress) {
  LoginCheck([client = client, data = socialData, callback = std::move(callback), achievementId,
              progress](bool passed) {
    // An id already stored answers true without a call to the service; a failed guard answers
    // false.
    if (!passed || data->AchivementAlreadySent(achievementId)) {
      callback(passed);
      return;
    }
    // Only a confirmed report is stored, so a failed one goes out again the next time it is
    // reported.
    client->ReportProgress(achievementId, progress, [data, callback, achievementId](bool success) {
      // Two reports of one achievement may be under way at once; the id is kept once.
      if (success && !data->AchivementAlreadySent(achievementId)) {
        data->AddSentAchivement(achievementId);
        data->Save();
      }
      callback(success);
    });
  });
}
