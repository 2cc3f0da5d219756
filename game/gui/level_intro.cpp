/*
 * Clears the event bus in Awake rather than in Start, where behaviours such as GuiAddon add their
 * listeners, then colours the material.
 */
#include "game/gui/level_intro.h"

#include "game/core/event_handler.h"

void LevelIntro::Describe(glow::ClassBuilder<LevelIntro>& c) {
  c.Controls("cinematic");
  c.Field("levelColor", &LevelIntro::levelColor);
  c.Field("spriteMaterial", &LevelIntro::spriteMaterial);
}
GLOW_COMPONENT(LevelIntro)

void LevelIntro::Awake() { EventHandler::Clear(); }

void LevelIntro::Start() {
  if (spriteMaterial) spriteMaterial->SetColor("_Color", levelColor);
}
