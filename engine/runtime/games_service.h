#pragma once
// The online games service the game reports to: sign-in, leaderboard scores, achievement
// progress and the service's own screens. The machine may have no such service, so the
// game talks to this interface and the platform puts one client behind it.
//
// Every answer comes through a callback on the main thread, never inside the call that asks
// for it: at the earliest when the frame loop next pumps the client, possibly frames later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"

namespace glow {

// How a sign-in ended. A player who says no has not met a failure, and is not told of one.
enum class SignInResult { SignedIn, Declined, Failed };

class GamesServiceClient {
 public:
  using Answer = std::function<void(bool)>;
  using SignInAnswer = std::function<void(SignInResult)>;

  virtual ~GamesServiceClient() = default;

  // Signs the local player in; the answer says whether it worked, or that the player said no.
  virtual void SignIn(SignInAnswer answer) = 0;
  // The same, for callers to whom only success matters.
  void Authenticate(Answer answer) {
    SignIn([answer = std::move(answer)](SignInResult r) { answer(r == SignInResult::SignedIn); });
  }
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;
  // Posts a score; the answer says whether the service took it.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) = 0;
  // Reports an achievement's progress in percent (100: unlocked).
  virtual void ReportProgress(const std::string& achievementId, double progress, Answer answer) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  // Whether the client writes what it does to the log.
  virtual void SetDebugLogging(bool on) = 0;

  // Platform side: the frame loop calls this once a frame, before the scene's frame steps;
  // the client delivers the answers that are due.
  virtual void Pump() = 0;

  // The client the game uses; none until one is activated.
  static void Activate(std::shared_ptr<GamesServiceClient> client);
  static const std::shared_ptr<GamesServiceClient>& Active();
};

// Answers held back until their frame, for clients to deliver from Pump.
class PendingAnswers {
 public:
  // Delivered by the `pumps`-th Deliver from now (1: the next one).
  void Add(GamesServiceClient::Answer answer, bool value, int pumps = 1);
  // Runs the answers that are due, in the order they were added. Answers added meanwhile
  // wait for a later pump.
  void Deliver();

 private:
  struct Waiting {
    GamesServiceClient::Answer answer;
    bool value;
    int pumps;
  };
  std::vector<Waiting> waiting_;
};

// Pumps the active client at the start of every frame.
class GamesServiceSystem : public EngineSystem {
 public:
  void FrameBegin(Scene&) override;
};

}  // namespace glow
