#include "game/overworld/loader_on_overworld.h"

#include <spdlog/spdlog.h>

#include "engine/physics/contact.h"
#include "game/core/event_handler.h"

void LoaderOnOverworld::Describe(glow::ClassBuilder<LoaderOnOverworld>&) {}
GLOW_COMPONENT(LoaderOnOverworld)

// Announced on the first frame tick rather than the first frame, so that the camera has
// registered by then whatever order the first frames ran in.
void LoaderOnOverworld::Update() {
  if (alive) return;
  alive = true;
  EventHandler::DispatchEvent(EVENT_ALIVE, this);
}

void LoaderOnOverworld::OnTriggerEnter(const glow::Contact& contact) {
  spdlog::debug("snap point {}: {} entered", object()->name(), contact.otherObject ? contact.otherObject->name() : "?");
}

void LoaderOnOverworld::OnTriggerExit(const glow::Contact& contact) {
  spdlog::debug("snap point {}: {} left", object()->name(), contact.otherObject ? contact.otherObject->name() : "?");
}
