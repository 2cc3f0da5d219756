/*
 * Start finds the player and subscribes to the level start; from then on each physics step copies
 * the player's world position into the material's "_Player_Pos" vector, with 0 as the fourth
 * component.
 */
#include "game/camera/fog_of_war.h"

#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/level/level_start.h"

void FogOfWar::Describe(glow::ClassBuilder<FogOfWar>& c) {
  c.Field("render", &FogOfWar::render);
  c.Op(LevelStart::EVENT_STARTED, &FogOfWar::LevelStartEventStarted);
}
GLOW_COMPONENT(FogOfWar)

void FogOfWar::Start() {
  target = object()->scene()->FindWithTag("Player");
  EventHandler::AddEventListener(LevelStart::EVENT_STARTED, this);
}

void FogOfWar::FixedUpdate() {
  // Without a player or a renderer the step is skipped, and the material keeps the last position
  // it was given.
  if (!target || !render) return;
  const glow::Vec3 p = target->transform().position();
  render->material()->SetVector("_Player_Pos", {p.x, p.y, p.z, 0});
}

// The fog follows the creature from the first frame; the start changes nothing.
void FogOfWar::LevelStartEventStarted(const Boolean*) {}
