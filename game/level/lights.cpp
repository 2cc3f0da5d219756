/*
 * Gives every sprite set in its list the active or the disabled colour in one call, passing over
 * empty entries.
 */
#include "game/level/lights.h"

#include "engine/scene/class_builder.h"

void Lights::Describe(glow::ClassBuilder<Lights>& c) {
  c.Field("lights", &Lights::lights);
  c.Field("lightActiveColor", &Lights::lightActiveColor);
  c.Field("lightDisableColor", &Lights::lightDisableColor);
  c.Op("Activate", &Lights::Activate);
}
GLOW_COMPONENT(Lights)

void Lights::Activate(bool on) {
  for (auto& light : lights)
    if (light) light->color = on ? lightActiveColor : lightDisableColor;
}
