// The guard in front of every service operation, and what the handler stores.
#include <gtest/gtest.h>

#include <optional>

#include "game/services/service_settings.h"
#include "game/services/social_data.h"
#include "game/services/social_service_handler.h"
#include "services_test.h"

namespace {

class SocialServiceHandlerTest : public ServicesTest {
 protected:
  // Made after the base constructor has reset the services and activated the scripted client, so
  // every test starts with a new handler that works on that client.
  SocialServiceHandler* handler = SocialServiceHandler::Get();
  // Empty until the callback runs, which lets a test tell "not answered yet" from an answer of
  // false.
  std::optional<bool> answer;
  SocialServiceHandler::Callback Record() {
    return [this](bool ok) { answer = ok; };
  }
  // What a new process would read from the file.
  SocialDataEntity Stored() const { return SocialData(folder).entity(); }
};

TEST_F(SocialServiceHandlerTest, MakingItActivatesTheClientWithDebugLogging) {
  EXPECT_TRUE(service->debugLogging);
}

TEST_F(SocialServiceHandlerTest, LoginStoresTheAnswerBeforeTheCallbackHearsIt) {
  for (bool ok : {true, false}) {
    // The reply is due at the third pump, and each step pumps once: two steps leave the answer
    // empty and one more brings it.
    service->signIns.push_back({ok, 3});
    answer.reset();
    handler->Login([&](bool result) {
      answer = result;
      // Checked inside the callback, by reading the file afresh: storing the flag after the call
      // would fail here, though the checks after the loop's steps would not notice it.
      EXPECT_EQ(Stored().socialAutoLogin, result);
    });
    world.Step(2);
    EXPECT_FALSE(answer) << "the service answers three frames later";
    world.Step(1);
    EXPECT_EQ(answer, ok);
    EXPECT_EQ(handler->IsAutoLogin(), ok);
  }
}

TEST_F(SocialServiceHandlerTest, GuardPassesSignsInAgainOrRefuses) {
  struct Case {
    bool signedIn, autoLogin, signInWorks;
    bool expected;
    int signIns;
  };
  // The columns are the client's state, the stored flag, whether a sign-in would succeed, then the
  // expected answer and number of sign-ins. In the last row a sign-in would work, yet the unset
  // flag keeps it from being tried.
  const Case cases[] = {
      {true, false, false, true, 0},   // signed in: no sign-in needed
      {false, true, true, true, 1},    // wants to be: signs in again silently
      {false, true, false, false, 1},  // ... and the failure clears the flag
      {false, false, true, false, 0},  // never asked for: nothing happens
  };
  for (const Case& c : cases) {
    service->calls.clear();
    service->authenticated = c.signedIn;
    // No sign-in replies are queued in this test, so the service falls back on this one.
    service->otherwise.ok = c.signInWorks;
    handler->SetAutoLogin(c.autoLogin);
    answer.reset();
    handler->LoginCheck(Record());
    // The rows with a sign-in need this frame for their reply.
    world.Step(1);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(service->Count("Authenticate"), c.signIns);
    if (c.signIns) {
      EXPECT_EQ(Stored().socialAutoLogin, c.signInWorks);
    }
  }
}

TEST_F(SocialServiceHandlerTest, ScoresArePostedRoundedDown) {
  service->authenticated = true;
  // The negative row tells rounding down from cutting off the fraction: -0.5 is posted as -1,
  // where a plain cast would give 0.
  const std::pair<float, double> cases[] = {{1234.99f, 1234}, {7.0f, 7}, {0.5f, 0}, {-0.5f, -1}};
  for (const auto& [points, posted] : cases) {
    handler->ReportScore(Record(), points, "board");
    // The service records a call when it is made, so no frame has to pass before the value is
    // read.
    EXPECT_EQ(service->calls.back().value, posted) << points;
  }
}

TEST_F(SocialServiceHandlerTest, ScoreThatIsNoNumberIsNotPosted) {
  service->authenticated = true;
  // The last value is a finite number but far above the largest 64-bit integer, about 9.2e18, and
  // converting it would be undefined behaviour.
  for (float points : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
    answer.reset();
    handler->ReportScore(Record(), points, "board");
    // No frame runs in between, so the refusal has to come from within the call.
    EXPECT_EQ(answer, false) << points;
  }
  EXPECT_EQ(service->Count("ReportScore"), 0);
}

TEST_F(SocialServiceHandlerTest, ScoreWhileSignedOutAnswersFalseAtOnce) {
  handler->ReportScore(Record(), 10, "board");
  EXPECT_EQ(answer, false);
  EXPECT_EQ(service->Count("ReportScore"), 0);
}

TEST_F(SocialServiceHandlerTest, AchievementIsSentOncePerInstall) {
  const std::string id(service_ids::achievement_w11_completed_100);
  service->authenticated = true;
  handler->ReportProgress(Record(), id, 100);
  world.Step(1);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(Stored().achievementsSent, std::vector<std::string>{id});

  // A new process with the same file still knows it.
  SocialServiceHandler::Reset();
  // The handler is fetched again because the earlier pointer belongs to the instance that Reset
  // gave up.
  handler = SocialServiceHandler::Get();
  answer.reset();
  handler->ReportProgress(Record(), id, 100);
  EXPECT_EQ(answer, true) << "answers the guard's result at once";
  EXPECT_EQ(service->Count("ReportProgress"), 1);
}

TEST_F(SocialServiceHandlerTest, RefusedOrSignedOutReportIsTriedAgainNextTime) {
  const std::string id(service_ids::achievement_200_rescued);
  handler->ReportProgress(Record(), id, 100);  // signed out, flag false
  EXPECT_EQ(answer, false);
  EXPECT_EQ(service->Count("ReportProgress"), 0);

  service->authenticated = true;
  // The service refuses this one a frame later. Nothing is stored, so the third report is sent as
  // well: two requests reach the service, as the first was stopped while signed out.
  service->progress.push_back({false, 1});
  handler->ReportProgress(Record(), id, 100);
  world.Step(1);
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(Stored().achievementsSent.empty());

  handler->ReportProgress(Record(), id, 100);
  world.Step(1);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(service->Count("ReportProgress"), 2);
  EXPECT_EQ(Stored().achievementsSent, std::vector<std::string>{id});
}

TEST_F(SocialServiceHandlerTest, TwoReportsUnderWayAtOnceStoreTheIdOnce) {
  const std::string id(service_ids::achievement_100_rescued);
  service->authenticated = true;
  // The id is stored when the service confirms it, not when it is sent. The second report
  // therefore still goes out, and the later confirmation must not add the id again.
  handler->ReportProgress(Record(), id, 100);
  handler->ReportProgress(Record(), id, 100);
  world.Step(1);
  EXPECT_EQ(service->Count("ReportProgress"), 2);
  EXPECT_EQ(Stored().achievementsSent, std::vector<std::string>{id});
}

TEST_F(SocialServiceHandlerTest, ScreenOpensOnlyAfterTheCallbackAndOnlyWhenTheGuardPassed) {
  for (bool signedIn : {false, true}) {
    service->calls.clear();
    service->authenticated = signedIn;
    handler->ShowAchievements([&](bool passed) {
      EXPECT_EQ(passed, signedIn);
      // Runs inside the callback, before the screen may open. The count after the call shows
      // whether it then opened.
      EXPECT_EQ(service->Count("ShowAchievementsUI"), 0);
    });
    handler->ShowAllLeaderBoards([](bool) {});
    handler->ShowLeaderBoard([](bool) {}, "board");
    EXPECT_EQ(service->Count("ShowAchievementsUI"), signedIn ? 1 : 0);
    // Both leaderboard calls are recorded under one name, so signed in they count as two.
    EXPECT_EQ(service->Count("ShowLeaderboardUI"), signedIn ? 2 : 0);
  }
  // The signed-in round runs last, so the latest call is the single board's and must carry the id
  // it was given.
  EXPECT_EQ(service->calls.back().id, "board");
}

}  // namespace
