/*
 * Turns the GUI's two cinematic events into animator triggers: Start registers for them by name
 * only, and the Ops bound in Describe lead each to its handler, which does nothing without an
 * animator.
 */
#include "game/overworld/map.h"

#include "engine/scene/class_builder.h"
#include "game/core/event_handler.h"
#include "game/gui/gui.h"

void Map::Describe(glow::ClassBuilder<Map>& c) {
  c.Field("animator", &Map::animator);
  c.Op(Gui::EVENT_CINEMATIC_FROM, &Map::GuiEventCinematicFrom);
  c.Op(Gui::EVENT_CINEMATIC_TO, &Map::GuiEventCinematicTo);
}
GLOW_COMPONENT(Map)

void Map::Start() {
  EventHandler::AddEventListener(Gui::EVENT_CINEMATIC_FROM, this);
  EventHandler::AddEventListener(Gui::EVENT_CINEMATIC_TO, this);
}

void Map::GuiEventCinematicFrom() {
  if (animator) animator->SetTrigger("start");
}

void Map::GuiEventCinematicTo() {
  if (animator) animator->SetTrigger("end");
}
