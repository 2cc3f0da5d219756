#pragma once
// The games service in a scene (the title and the overworlds): turns the event bus's
// requests into operations of the handler and reports how they went back as events. Each
// operation dispatches "SocialServiceBusy" when it starts and "SocialServiceDone" when it is
// over, so listeners can hold back what would start another; several may overlap.
//
// The sign-in state lives in the games service; the scene mirrors it with "LoggedIn" and
// "LoggedOut" from a sign-in check at the scene's start, on focus changes and a second after
// each screen request (a sign-out inside the service's screens reaches the game that way).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "game/core/level_data.h"
#include "game/core/overworld_data.h"
#include "game/services/social_service_handler.h"

class SocialService : public glow::Behaviour {
 public:
  static void Describe(glow::ClassBuilder<SocialService>& c);

  static inline const std::string SOCIAL_SERVICE_BUSY = "SocialServiceBusy";
  static inline const std::string SOCIAL_SERVICE_DONE = "SocialServiceDone";
  static inline const std::string SOCIAL_SERVICE_LOGGED_IN = "SocialServiceLoggedIn";
  static inline const std::string SOCIAL_SERVICE_LOGGED_OUT = "SocialServiceLoggedOut";
  static inline const std::string SOCIAL_SERVICE_LOGIN_FAIL = "SocialServiceLoginFail";

  // Set in the title scene, which signs in on its own terms and must not check by itself.
  bool onStartScene = false;

  // Waits (the end of this frame for no delay), then mirrors the sign-in state: the stored
  // flag follows it (saved) and "LoggedIn" or "LoggedOut" goes out.
  glow::Routine SignInCheck(float delay);

  void SocialServiceLogout();
  void SocialServiceLogin();
  void SocialServiceLoginOnStart();
  void SocialServiceShowLeaderBoard(const LevelData* levelData);
  void SocialServiceShowAllLeaderBoards();
  void SocialServiceShowAchievements();
  void SocialServiceReportScore(const LevelData* levelData);
  void SocialServiceReportGameScore(float points);
  void SocialServiceHandleLevelAchievements(const LevelData* levelData);
  void SocialServiceHandleOverworldAchievements(const OverworldData* overworldData);
  void SocialServiceHandleGlobalFollowerAchievements(int followerInGoal);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // `show` runs one of the handler's show operations with the callback it is given.
  void ShowScreen(const std::function<void(SocialServiceHandler::Callback)>& show);
  void ReportScore(float points, const std::string& leaderBoardId);
  void ReportAchievements(const std::vector<std::string>& ids);

  SocialServiceHandler* socialServiceHandler = nullptr;
  bool focused = true;
};
