/*
 * Registers the marker component LevelTitle, which adds nothing to Behaviour.
 */
#include "game/gui/level_title.h"

#include "engine/scene/class_builder.h"

GLOW_COMPONENT(LevelTitle)
