#include "game/camera/world_raycaster.h"

#include "engine/scene/class_builder.h"
#include "engine/ui/canvas.h"

GLOW_COMPONENT(WorldRaycaster)

// Every canvas of ours is drawn on the screen, over all cameras.
int WorldRaycaster::sortOrderPriority() const {
  if (const auto* canvas = GetComponent<glow::Canvas>()) return canvas->sortingOrder;
  return kStandardPriority;
}
