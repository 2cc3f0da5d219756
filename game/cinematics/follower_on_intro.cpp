/*
 * Registers the follower component and its sprite list by name.
 */
#include "game/cinematics/follower_on_intro.h"

void FollowerOnIntro::Describe(glow::ClassBuilder<FollowerOnIntro>& c) {
  c.Field("spriteRenderer", &FollowerOnIntro::spriteRenderer);
}
GLOW_COMPONENT(FollowerOnIntro)
