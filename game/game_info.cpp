/*
 * Returns the version text that the build defines as GLOW_VERSION_STRING.
 */
#include "game/game_info.h"

#include "build_info.h"

namespace game {

const char* VersionText() { return GLOW_VERSION_STRING; }

}  // namespace game
