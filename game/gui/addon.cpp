/*
 * Registers both Addon fields by name with the class builder.
 */
#include "game/gui/addon.h"

void Addon::Describe(glow::ClassBuilder<Addon>& c) {
  c.Field("TypeToActivate", &Addon::TypeToActivate);
  c.Field("addonValue", &Addon::addonValue);
}
GLOW_COMPONENT(Addon)
