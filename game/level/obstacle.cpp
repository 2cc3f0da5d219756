/*
 * Switches a door or barrier between two states in answer to named trigger messages. MakeActive
 * and MakeInactive both end in Show, swapped by invert, which sets the animator's bool and then
 * moves the object to the matching physics layer.
 */
#include "game/level/obstacle.h"

#include <spdlog/spdlog.h>

#include "engine/base/project.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void Obstacle::Describe(glow::ClassBuilder<Obstacle>& c) {
  c.Field("invert", &Obstacle::invert);
  c.Field("animator", &Obstacle::animator);
  c.Field("activeLayer", &Obstacle::activeLayer).NamesLayer();
  c.Field("inactiveLayer", &Obstacle::inactiveLayer).NamesLayer();
  c.Op("MakeActive", &Obstacle::MakeActive);
  c.Op("MakeInactive", &Obstacle::MakeInactive);
  c.Op("Released", &Obstacle::Released);
}
GLOW_COMPONENT(Obstacle)

void Obstacle::MakeActive() { Show(!invert); }
void Obstacle::MakeInactive() { Show(invert); }

void Obstacle::Show(bool active) {
  if (animator) animator->SetBool("active", active);
  const std::string& layer = active ? activeLayer : inactiveLayer;
  // The animation has already switched by now; without a layer name only the collisions stay as
  // they were.
  if (layer.empty()) return;
  int index = glow::Project().LayerIndex(layer);
  if (index < 0) {
    // A misspelt layer would silently leave the door shut; say which one.
    spdlog::error("Obstacle '{}': no physics layer named '{}'", object()->path(), layer);
    return;
  }
  object()->SetLayer(index);
}
