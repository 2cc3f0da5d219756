// The scene's games service: requests from the event bus, the events it answers with.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/runtime/report.h"
#include "game/core/event_handler.h"
#include "game/services/service_settings.h"
#include "game/services/social_data.h"
#include "game/services/social_service.h"
#include "services_test.h"

namespace {

const std::string kBusy = "SocialServiceBusy", kDone = "SocialServiceDone", kIn = "SocialServiceLoggedIn",
                  kOut = "SocialServiceLoggedOut", kFail = "SocialServiceLoginFail";
using Names = std::vector<std::string>;

class SocialServiceTest : public ServicesTest {
 protected:
  // The scene's service, started (its first frame run) unless asked not to.
  SocialService* Place(bool onStartScene, bool start = true) {
    glow::SceneObject* object = world.Make("SocialService");
    auto* social = object->AddComponent<SocialService>();
    // Set before the first frame runs, because that frame is when the component decides whether to
    // check the sign-in state.
    social->onStartScene = onStartScene;
    if (start) world.Step(1);
    return social;
  }
  // Without a payload an empty string is sent, which is itself the wrong type for requests that
  // expect a level.
  void Send(const std::string& request, const glow::Payload& payload = std::string()) {
    EventHandler::DispatchEvent(request, payload);
  }
  // The report also holds the requests the test sends. Keeping just these five names leaves what
  // the service answered, in order.
  static Names Answers() { return EventsNamed({kBusy, kDone, kIn, kOut, kFail}); }
  void ForgetEvents() { glow::Report().Clear(); }
  // Reads the file anew each time, so it sees what was saved and not what the handler holds in
  // memory.
  bool StoredAutoLogin() const { return SocialData(folder).GetSocialAutoLogin(); }

  std::shared_ptr<LevelData> Level(std::string name, float points, int alive, int inGoal) {
    auto level = std::make_shared<LevelData>();
    level->name = std::move(name);
    level->points = points;
    level->followerAlive = alive;
    level->followerInGoal = inGoal;
    return level;
  }
};

TEST_F(SocialServiceTest, SceneStartMirrorsTheSignInStateAtTheEndOfTheFirstFrame) {
  // Signed in comes first, so the second round has to turn a stored true into false, and a check
  // that did not write would be noticed.
  for (bool signedIn : {true, false}) {
    ForgetEvents();
    service->authenticated = signedIn;
    Place(false);
    EXPECT_EQ(Answers(), Names{signedIn ? kIn : kOut});
    EXPECT_EQ(StoredAutoLogin(), signedIn);
  }
}

TEST_F(SocialServiceTest, TitleSceneDoesNotCheckByItself) {
  service->authenticated = true;
  Place(true);
  world.Step(5);
  EXPECT_TRUE(Answers().empty());
  // The check is what stores the flag, so without one there is not even a file.
  EXPECT_FALSE(SocialData(folder).HasSocialData());
}

TEST_F(SocialServiceTest, LoginSuccessAndFailure) {
  Place(true);
  Send("SocialServiceLogin");
  world.Step(1);
  EXPECT_EQ(Answers(), (Names{kBusy, kIn, kDone}));
  EXPECT_TRUE(StoredAutoLogin());

  ForgetEvents();
  service->authenticated = false;
  service->signIns.push_back({false, 2});
  Send("SocialServiceLogin");
  world.Step(2);
  // A failed sign-in is answered with the failure and then the signed-out state, both before Done.
  EXPECT_EQ(Answers(), (Names{kBusy, kFail, kOut, kDone}));
  EXPECT_FALSE(StoredAutoLogin());

  // The player saying no ("Not now", the back key) is no failure.
  ForgetEvents();
  service->signIns.push_back({.ok = false, .pumps = 1, .declined = true});
  Send("SocialServiceLogin");
  world.Step(1);
  EXPECT_EQ(Answers(), (Names{kBusy, kOut, kDone}));
  EXPECT_FALSE(StoredAutoLogin());
}

TEST_F(SocialServiceTest, StartUpSignInOnlyWhenTheFlagIsSet) {
  Place(true);
  Send("SocialServiceLoginOnStart");
  // With the flag unset Done comes alone, without a Busy before it, so BusyDonePaired would reject
  // this sequence.
  EXPECT_EQ(Answers(), Names{kDone});
  EXPECT_EQ(service->Count("Authenticate"), 0);

  ForgetEvents();
  SocialServiceHandler::Get()->SetAutoLogin(true);
  Send("SocialServiceLoginOnStart");
  world.Step(1);
  EXPECT_EQ(Answers(), (Names{kBusy, kIn, kDone}));
}

TEST_F(SocialServiceTest, LogoutLeavesTheFlagToTheNextCheck) {
  service->authenticated = true;
  Place(false);
  ForgetEvents();
  Send("SocialServiceLogout");
  EXPECT_EQ(Answers(), (Names{kBusy, kOut, kDone}));
  EXPECT_FALSE(service->authenticated);
  // The check in the first frame stored true while the player was signed in. Logging out does not
  // touch it, so the file and the service disagree until another check runs.
  EXPECT_TRUE(StoredAutoLogin());
}

TEST_F(SocialServiceTest, ScreenRequestSignedOutShowsNothingAndChecksASecondLater) {
  Place(true);  // in the title scene too: the check after a screen runs in any scene
  Send("SocialServiceShowAchievements");
  EXPECT_EQ(Answers(), (Names{kBusy, kDone}));
  // The two steps lie on either side of the delay: nothing after 0.9 seconds, the state after 1.1.
  world.StepSeconds(0.9f);
  EXPECT_EQ(Answers(), (Names{kBusy, kDone}));
  world.StepSeconds(0.2f);
  EXPECT_EQ(Answers(), (Names{kBusy, kDone, kOut}));
  EXPECT_EQ(service->Count("ShowAchievementsUI"), 0);
}

TEST_F(SocialServiceTest, ScreenRequestThatSignsInAgainOpensTheScreenAfterDone) {
  SocialServiceHandler::Get()->SetAutoLogin(true);
  service->signIns.push_back({true, 3});
  Place(true);
  Send("SocialServiceShowAllLeaderBoards");
  // The third frame brings the sign-in reply, and Done and the screen come with it. The signed-in
  // event is still missing, because it waits for the check a second later.
  world.Step(3);
  EXPECT_EQ(Answers(), (Names{kBusy, kDone}));
  EXPECT_EQ(service->Count("ShowLeaderboardUI"), 1);
  world.StepSeconds(1.1f);
  EXPECT_EQ(Answers(), (Names{kBusy, kDone, kIn}));
}

TEST_F(SocialServiceTest, SingleLeaderBoardScreenUsesTheLevelsBoard) {
  service->authenticated = true;
  Place(true);
  // Only the name matters for choosing the board, so the points and counts are zero.
  Send("SocialServiceShowLeaderBoard", Level("Level-3-2", 0, 0, 0));
  EXPECT_EQ(service->calls.back().op, "ShowLeaderboardUI");
  EXPECT_EQ(service->calls.back().id, std::string(service_ids::leaderboard_w32));
}

TEST_F(SocialServiceTest, LevelScoreWaitsForTheServiceAndSkipsLevelsWithoutBoard) {
  service->authenticated = true;
  // Meant for Level-1-4: the training level makes no request, so it does not use up this reply.
  service->scores.push_back({true, 4});
  Place(true);
  Send("SocialServiceReportScore", Level("T-1", 50, 3, 3));
  EXPECT_TRUE(Answers().empty()) << "the training level has no leaderboard: not even Busy";

  Send("SocialServiceReportScore", Level("Level-1-4", 812.7f, 3, 3));
  // The reply is due at the fourth pump, so after three frames the operation is still open, and
  // the next one ends it.
  world.Step(3);
  EXPECT_EQ(Answers(), Names{kBusy});
  world.Step(1);
  EXPECT_EQ(Answers(), (Names{kBusy, kDone}));
  EXPECT_EQ(service->calls.back().id, std::string(service_ids::leaderboard_w14));
  EXPECT_EQ(service->calls.back().value, 812);
}

TEST_F(SocialServiceTest, GameScoreGoesToTheTotalBoard) {
  service->authenticated = true;
  Place(true);
  // The payload is a plain float, not a level, and is rounded down like a level's score: 20431.5
  // is posted as 20431.
  Send("SocialServiceReportGameScore", 20431.5f);
  world.Step(1);
  EXPECT_EQ(service->calls.back().id, std::string(service_ids::leaderboard_game_score));
  EXPECT_EQ(service->calls.back().value, 20431);
  EXPECT_TRUE(BusyDonePaired(Answers()));
}

TEST_F(SocialServiceTest, AchievementsAreReportedInOrderAndDoneComesAtOnce) {
  service->authenticated = true;
  // The replies take five frames, yet Done is expected before any frame has run: the operation
  // does not wait for them.
  service->otherwise.pumps = 5;
  Place(true);
  // 250 is past the thresholds of 100 and 200 but short of 400, hence two reports.
  Send("SocialServiceHandleGlobalFollowerAchievements", 250);
  EXPECT_EQ(Answers(), (Names{kBusy, kDone}));
  ASSERT_EQ(service->Count("ReportProgress"), 2);
  // The player is already signed in, so no Authenticate call comes first and the reports start at
  // index 0.
  EXPECT_EQ(service->calls[0].id, std::string(service_ids::achievement_100_rescued));
  EXPECT_EQ(service->calls[1].id, std::string(service_ids::achievement_200_rescued));
  EXPECT_EQ(service->calls[1].value, 100);

  // One living follower short of the goal, and then an overworld without a name: neither earns
  // anything, so the count stays at two.
  Send("SocialServiceHandleLevelAchievements", Level("Level-1-1", 0, 9, 8));
  Send("SocialServiceHandleOverworldAchievements", std::make_shared<OverworldData>());
  EXPECT_EQ(service->Count("ReportProgress"), 2);
  EXPECT_TRUE(BusyDonePaired(Answers()));
}

TEST_F(SocialServiceTest, OverlappingOperationsEachPairTheirBusyAndDone) {
  service->authenticated = true;
  // The second score is answered, and refused, four frames before the first. Operations may thus
  // end in another order than they began, and a refusal must still bring its Done.
  service->scores = {{true, 6}, {false, 2}};
  Place(false);
  Send("SocialServiceReportScore", Level("Level-2-1", 10, 1, 1));
  Send("SocialServiceReportGameScore", 10.0f);
  Send("SocialServiceShowAchievements");
  Send("SocialServiceHandleLevelAchievements", Level("Level-2-1", 10, 1, 1));
  world.StepSeconds(2);
  EXPECT_TRUE(BusyDonePaired(Answers()));
  // Two scores, a screen and a level's achievements make four operations. The state checks add no
  // Done of their own.
  EXPECT_EQ(EventsNamed({kDone}).size(), 4u);
}

TEST_F(SocialServiceTest, FocusChangeChecksASecondLaterOutsideTheTitle) {
  service->authenticated = true;
  Place(false);
  // Drops the signed-in event of the first frame, so that only the later check is left to compare.
  ForgetEvents();
  world.engine.input().SetFocused(false);
  world.StepSeconds(0.5f);
  // The change falls between losing focus and the check at one second. The expected answer is
  // signed out, so the state must be read when the check runs, not when the focus changes.
  service->authenticated = false;  // signed out meanwhile, in the service's own screens
  world.StepSeconds(0.6f);
  EXPECT_EQ(Answers(), Names{kOut});
  EXPECT_FALSE(StoredAutoLogin());
}

TEST_F(SocialServiceTest, AnswerAfterTheSceneHasGoneStillEndsTheOperation) {
  SocialServiceHandler::Get()->SetAutoLogin(true);
  service->signIns.push_back({true, 3});
  SocialService* social = Place(true);
  Send("SocialServiceShowAchievements");
  // Destroyed while the sign-in is still under way, so the reply in the third frame must not
  // depend on the component being there.
  world.scene().Destroy(social->object());
  world.Step(4);
  world.StepSeconds(2);
  // Done arrives without the component, but the check a second after a screen does not: two
  // seconds later there is still no signed-in event.
  EXPECT_EQ(Answers(), (Names{kBusy, kDone}));
  EXPECT_EQ(service->Count("ShowAchievementsUI"), 1);
}

TEST_F(SocialServiceTest, WrongPayloadIsAnErrorLineNotACrash) {
  Place(true);
  glow::ClearErrorLines();
  Send("SocialServiceReportScore", 12);
  Send("SocialServiceHandleLevelAchievements");
  EXPECT_TRUE(Answers().empty());
  // One line for the number and one for the empty string, each sent where a level is expected.
  // Busy is not sent for them either, so no operation is left open.
  EXPECT_EQ(glow::ErrorLines().size(), 2u);
}

}  // namespace
