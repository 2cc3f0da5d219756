/*
 * Sets the animator's runWind flag when WindStarted is called by name, and never clears it;
 * without an animator nothing happens.
 */
#include "game/level/wind_ani.h"

#include "engine/scene/class_builder.h"

void WindAni::Describe(glow::ClassBuilder<WindAni>& c) {
  c.Field("animator", &WindAni::animator);
  c.Op("WindStarted", &WindAni::WindStarted);
}
GLOW_COMPONENT(WindAni)

void WindAni::WindStarted() {
  if (animator) animator->SetBool("runWind", true);
}
