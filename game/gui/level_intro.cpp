#include "game/gui/level_intro.h"

#include "game/core/event_handler.h"

GLOW_COMPONENT(LevelIntro)

void LevelIntro::Awake() { EventHandler::Clear(); }

void LevelIntro::Start() {
  if (spriteMaterial) spriteMaterial->SetColor("_Color", levelColor);
}
