#pragma once
// The local profile service's screens, drawn over the game with the UI layer: the sign-in
// dialog, the achievements and the leaderboards. The service keeps which screen is open; the
// overlay follows it in whatever scene is running, built anew when the scene changes. A
// dimmed backdrop takes every press, so nothing under it is reached while a screen is open.
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/services/local_games_service.h"

class LocalServiceOverlay : public glow::Behaviour {
 public:
  static void Describe(glow::ClassBuilder<LocalServiceOverlay>& c);

  // Makes `scene` show the service's open screen, or no overlay when none is open.
  static void Sync(glow::Scene& scene, const LocalGamesService& service);

  // The buttons.
  void Agree();
  void Refuse();
  void Close();

 private:
  void Build(const LocalGamesService& service);

  LocalGamesService::Screen shown = LocalGamesService::Screen::None;
  std::string shownLeaderboard;
};
