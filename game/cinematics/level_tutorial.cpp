/*
 * Registers the component; its behaviour comes from LevelIntro.
 */
#include "game/cinematics/level_tutorial.h"

GLOW_COMPONENT(LevelTutorial)
