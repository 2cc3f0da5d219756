#pragma once
// A games service that answers as a test scripts it: each sign-in, score and progress
// request takes the next scripted reply of its kind (or `otherwise` once the script has run
// out), delivered after the reply's number of pumps. Every call is recorded.
#include <deque>
#include <string>
#include <vector>

#include "engine/runtime/games_service.h"

class ScriptedGamesService : public glow::GamesServiceClient {
 public:
  struct Reply {
    bool ok = true;
    int pumps = 1;  // 1: with the next frame
    bool declined = false;  // a sign-in that is not ok: the player said no rather than it failed
  };
  struct Call {
    std::string op;
    std::string id;      // leaderboard or achievement
    double value = 0;    // score or progress
  };

  std::deque<Reply> signIns, scores, progress;
  Reply otherwise;
  bool authenticated = false;
  bool debugLogging = false;
  std::vector<Call> calls;

  void SignIn(SignInAnswer answer) override {
    calls.push_back({"Authenticate", "", 0});
    Reply reply = Next(signIns);
    const glow::SignInResult refusal = reply.declined ? glow::SignInResult::Declined : glow::SignInResult::Failed;
    answers_.Add(
        [this, answer, refusal](bool ok) {
          authenticated = ok;
          answer(ok ? glow::SignInResult::SignedIn : refusal);
        },
        reply.ok, reply.pumps);
  }
  bool IsAuthenticated() const override { return authenticated; }
  void SignOut() override {
    calls.push_back({"SignOut", "", 0});
    authenticated = false;
  }
  void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override {
    calls.push_back({"ReportScore", leaderboardId, static_cast<double>(score)});
    Reply reply = Next(scores);
    answers_.Add(std::move(answer), reply.ok, reply.pumps);
  }
  void ReportProgress(const std::string& achievementId, double value, Answer answer) override {
    calls.push_back({"ReportProgress", achievementId, value});
    Reply reply = Next(progress);
    answers_.Add(std::move(answer), reply.ok, reply.pumps);
  }
  void ShowAchievementsUI() override { calls.push_back({"ShowAchievementsUI", "", 0}); }
  void ShowLeaderboardUI() override { calls.push_back({"ShowLeaderboardUI", "", 0}); }
  void ShowLeaderboardUI(const std::string& leaderboardId) override {
    calls.push_back({"ShowLeaderboardUI", leaderboardId, 0});
  }
  void SetDebugLogging(bool on) override { debugLogging = on; }
  void Pump() override { answers_.Deliver(); }

  int Count(const std::string& op) const {
    int n = 0;
    for (const Call& call : calls) n += call.op == op;
    return n;
  }

 private:
  Reply Next(std::deque<Reply>& script) {
    if (script.empty()) return otherwise;
    Reply reply = script.front();
    script.pop_front();
    return reply;
  }
  glow::PendingAnswers answers_;
};
