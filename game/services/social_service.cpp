/*
 * Answers the event bus's social requests for one scene by calling the process-wide
 * SocialServiceHandler and dispatching events about the outcome. Awake fetches the handler and
 * Start registers for the requests; operations that go out to the service are announced with Busy
 * and closed with Done. Answers may arrive late, so the callbacks either touch no member or go
 * through a Ref. SignInCheck runs beside the requests and brings the stored flag and the listeners
 * in line with the service's real state.
 */
#include "game/services/social_service.h"

#include <spdlog/spdlog.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/scene/ref.h"
#include "game/core/event_handler.h"
#include "game/services/social_service_achievements_mapping.h"
#include "game/services/social_service_leader_boards_mapping.h"

namespace {

// The requests a scene's service answers; the handler of each bears its name.
const char* const kRequests[] = {
    "SocialServiceLogout",
    "SocialServiceLogin",
    "SocialServiceLoginOnStart",
    "SocialServiceShowLeaderBoard",
    "SocialServiceShowAllLeaderBoards",
    "SocialServiceReportScore",
    "SocialServiceReportGameScore",
    "SocialServiceShowAchievements",
    "SocialServiceHandleGlobalFollowerAchievements",
    "SocialServiceHandleOverworldAchievements",
    "SocialServiceHandleLevelAchievements",
};

void Dispatch(const std::string& e) { EventHandler::DispatchEvent(e); }

}  // namespace

// Each Op name must equal its text in kRequests: Start subscribes by that list and the method is
// bound by the name given here, so a new request needs an entry in both.
void SocialService::Describe(glow::ClassBuilder<SocialService>& c) {
  c.Field("onStartScene", &SocialService::onStartScene);
  c.Op("SocialServiceLogout", &SocialService::SocialServiceLogout);
  c.Op("SocialServiceLogin", &SocialService::SocialServiceLogin);
  c.Op("SocialServiceLoginOnStart", &SocialService::SocialServiceLoginOnStart);
  c.Op("SocialServiceShowLeaderBoard", &SocialService::SocialServiceShowLeaderBoard);
  c.Op("SocialServiceShowAllLeaderBoards", &SocialService::SocialServiceShowAllLeaderBoards);
  c.Op("SocialServiceReportScore", &SocialService::SocialServiceReportScore);
  c.Op("SocialServiceReportGameScore", &SocialService::SocialServiceReportGameScore);
  c.Op("SocialServiceShowAchievements", &SocialService::SocialServiceShowAchievements);
  c.Op("SocialServiceHandleGlobalFollowerAchievements",
       &SocialService::SocialServiceHandleGlobalFollowerAchievements);
  c.Op("SocialServiceHandleOverworldAchievements", &SocialService::SocialServiceHandleOverworldAchievements);
  c.Op("SocialServiceHandleLevelAchievements", &SocialService::SocialServiceHandleLevelAchievements);
}
GLOW_COMPONENT(SocialService)

void SocialService::Awake() { socialServiceHandler = SocialServiceHandler::Get(); }

void SocialService::Start() {
  for (const char* request : kRequests) EventHandler::AddEventListener(request, this);
  // Taken before the first Update, so the focus the scene starts with does not count as a change.
  focused = glow::GetInput().focused();
  if (!onStartScene) StartRoutine(SignInCheck(0));
}

void SocialService::Update() {
  const bool nowFocused = glow::GetInput().focused();
  // Past this line focus has just been gained or lost; either one starts a check a second later.
  if (nowFocused == focused) return;
  focused = nowFocused;
  if (!onStartScene) StartRoutine(SignInCheck(1));
}

glow::Routine SocialService::SignInCheck(float delay) {
  if (delay > 0) {
    co_await glow::Wait(delay);
  } else {
    co_await glow::EndOfFrame();
  }
  // Read after the wait, so a sign-in or sign-out that happened during it is counted.
  const bool signedIn = socialServiceHandler->IsLoggedIn();
  socialServiceHandler->SetAutoLogin(signedIn);
  Dispatch(signedIn ? SOCIAL_SERVICE_LOGGED_IN : SOCIAL_SERVICE_LOGGED_OUT);
}

void SocialService::SocialServiceLogout() {
  Dispatch(SOCIAL_SERVICE_BUSY);
  socialServiceHandler->Logout();
  Dispatch(SOCIAL_SERVICE_LOGGED_OUT);
  Dispatch(SOCIAL_SERVICE_DONE);
}

void SocialService::SocialServiceLogin() {
  Dispatch(SOCIAL_SERVICE_BUSY);
  // The answer may come after this scene has gone: nothing here touches the behaviour.
  socialServiceHandler->SignIn([](glow::SignInResult result) {
    const bool success = result == glow::SignInResult::SignedIn;
    if (success) {
      Dispatch(SOCIAL_SERVICE_LOGGED_IN);
    } else {
      // A player who said no is signed out, not told of a lost connection.
      if (result == glow::SignInResult::Failed) Dispatch(SOCIAL_SERVICE_LOGIN_FAIL);
      Dispatch(SOCIAL_SERVICE_LOGGED_OUT);
    }
    SocialServiceHandler::Get()->SetAutoLogin(success);
    Dispatch(SOCIAL_SERVICE_DONE);
  });
}

void SocialService::SocialServiceLoginOnStart() {
  if (socialServiceHandler->IsAutoLogin()) {
    SocialServiceLogin();
  } else {
    // Done goes out here with no Busy before it, so a listener waiting for the start-up sign-in to
    // be over is released on this path too.
    Dispatch(SOCIAL_SERVICE_DONE);
  }
}

void SocialService::ShowScreen(const std::function<void(SocialServiceHandler::Callback)>& show) {
  Dispatch(SOCIAL_SERVICE_BUSY);
  // The handler calls this with the guard's answer before the screen opens. Once this service is
  // gone the Ref gives null; the check is then skipped but Done still goes out, so listeners
  // elsewhere are not left busy.
  show([self = glow::Ref<SocialService>(this)](bool) {
    if (SocialService* service = self.get()) service->StartRoutine(service->SignInCheck(1));
    Dispatch(SOCIAL_SERVICE_DONE);
  });
}

void SocialService::SocialServiceShowLeaderBoard(const LevelData* levelData) {
  if (!levelData) {
    spdlog::error("SocialServiceShowLeaderBoard needs the level's LevelData");
    return;
  }
  std::optional<std::string> id =
      SocialServiceLeaderBoardsMapping::GetLeaderBoardId(levelData->name.value_or(""));
  if (!id) return;  // a level without a leaderboard has no screen to show
  // Capturing id by reference works because ShowScreen calls this before it returns, and the
  // handler's ShowLeaderBoard copies the id for its later answer.
  ShowScreen([this, &id](SocialServiceHandler::Callback done) {
    socialServiceHandler->ShowLeaderBoard(std::move(done), *id);
  });
}

void SocialService::SocialServiceShowAllLeaderBoards() {
  ShowScreen([this](SocialServiceHandler::Callback done) { socialServiceHandler->ShowAllLeaderBoards(std::move(done)); });
}

void SocialService::SocialServiceShowAchievements() {
  ShowScreen([this](SocialServiceHandler::Callback done) { socialServiceHandler->ShowAchievements(std::move(done)); });
}

void SocialService::ReportScore(float points, const std::string& leaderBoardId) {
  Dispatch(SOCIAL_SERVICE_BUSY);
  // Nothing is captured, since the answer may come after the scene has gone. Done goes out whether
  // the score was accepted, refused or never posted.
  socialServiceHandler->ReportScore([](bool) { Dispatch(SOCIAL_SERVICE_DONE); }, points, leaderBoardId);
}

void SocialService::SocialServiceReportScore(const LevelData* levelData) {
  if (!levelData) {
    spdlog::error("SocialServiceReportScore needs the level's LevelData");
    return;
  }
  std::optional<std::string> id =
      SocialServiceLeaderBoardsMapping::GetLeaderBoardId(levelData->name.value_or(""));
  if (id) ReportScore(levelData->points, *id);
}

void SocialService::SocialServiceReportGameScore(float points) {
  // The "pts" key must stay in the leaderboard mapping, as its id is used here without asking
  // whether one was found.
  ReportScore(points, *SocialServiceLeaderBoardsMapping::GetLeaderBoardId("pts"));
}

// Starts one report per id and dispatches Done without waiting for the answers. An empty list
// still gives Busy and then Done. Ids confirmed earlier may be passed again, since ReportProgress
// does not send them twice.
void SocialService::ReportAchievements(const std::vector<std::string>& ids) {
  Dispatch(SOCIAL_SERVICE_BUSY);
  for (const std::string& id : ids) {
    spdlog::info("achivement: {}", id);
    socialServiceHandler->ReportProgress([](bool) {}, id, 100);
  }
  Dispatch(SOCIAL_SERVICE_DONE);
}

void SocialService::SocialServiceHandleLevelAchievements(const LevelData* levelData) {
  if (!levelData) {
    spdlog::error("SocialServiceHandleLevelAchievements needs the level's LevelData");
    return;
  }
  ReportAchievements(SocialServiceAchievementsMapping::GetLevelAchivements(*levelData));
}

void SocialService::SocialServiceHandleOverworldAchievements(const OverworldData* overworldData) {
  if (!overworldData) {
    spdlog::error("SocialServiceHandleOverworldAchievements needs the overworld's OverworldData");
    return;
  }
  ReportAchievements(SocialServiceAchievementsMapping::GetOverWorldAchivements(*overworldData));
}

void SocialService::SocialServiceHandleGlobalFollowerAchievements(int followerInGoal) {
  ReportAchievements(SocialServiceAchievementsMapping::GetFollowerAchivements(followerInGoal));
}
