/*
 * Decides once, at Start, whether the level is open, greys the sprite if not, and while open loads
 * the level on a tap.
 */
#include "game/overworld/level_chooser.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/overworld/pointer_on_map.h"

void LevelChooser::Describe(glow::ClassBuilder<LevelChooser>& c) {
  c.Field("levelName", &LevelChooser::levelName).NamesScene("level");
  c.Field("prevLevelChooser", &LevelChooser::prevLevelChooser);
  c.Field("levelChooserSprite", &LevelChooser::levelChooserSprite);
}
GLOW_COMPONENT(LevelChooser)

void LevelChooser::Awake() { game = Game::Get(); }

void LevelChooser::Start() {
  // The first chooser of a chain has no predecessor and is open. The predecessor answers through
  // its own game pointer, which is why that is set in Awake and not in Start.
  isActive = !prevLevelChooser || prevLevelChooser->LevelHasBeenPlayed();
  SetActiv(isActive);
}

bool LevelChooser::LevelHasBeenPlayed() const { return game->GetGameData()->HasLevelData(levelName); }

void LevelChooser::Update() {
  if (isActive && !levelName.empty() && CheckForClick()) game->LoadLevel(levelName);
}

// Released this frame over the chooser, at the chooser's depth on the map.
bool LevelChooser::CheckForClick() const {
  if (!glow::GetInput().pointerUp()) return false;
  // There may be no point on the map, which counts as no tap. The reach is a square: a chooser at
  // (3, 2) takes x from 2 to 4 and y from 1 to 3.
  const std::optional<glow::Vec2> at = PointerOnMap(transform().position().z);
  const glow::Vec3 here = transform().position();
  return at && std::fabs(at->x - here.x) <= kTapReach && std::fabs(at->y - here.y) <= kTapReach;
}

void LevelChooser::SetActiv(bool active) {
  if (levelChooserSprite && !active) levelChooserSprite->color = {0.5f, 0.5f, 0.5f, 1};
}
