/*
 * Makes three empty marker behaviours known to the engine as components.
 */
#include "game/camera/markers.h"

#include "engine/scene/class_builder.h"

GLOW_COMPONENT(DisableSprite)
GLOW_COMPONENT(SortingLayerChooser)
GLOW_COMPONENT(WorldCreater)
