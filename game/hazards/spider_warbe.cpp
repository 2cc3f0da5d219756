/*
 * Passes one message on to a whole group of spiders or nets, skipping empty references. Opening
 * the nets goes through the shared switch instead, with their camera focus turned off around it.
 */
#include "game/hazards/spider_warbe.h"

#include "engine/scene/class_builder.h"

void SpiderWarbe::Describe(glow::ClassBuilder<SpiderWarbe>& c) {
  c.Field("spiders", &SpiderWarbe::spiders);
  c.Field("netze", &SpiderWarbe::netze);
  c.Field("netzTrigger", &SpiderWarbe::netzTrigger);
  c.Op("MakeActive", &SpiderWarbe::MakeActive);
  c.Op("MakeInactive", &SpiderWarbe::MakeInactive);
  c.Op("Released", &SpiderWarbe::Released);
  c.Op("SetSpiderRotationSpeed", &SpiderWarbe::SetSpiderRotationSpeed);
  c.Op("DisableWithoutFocusPoint", &SpiderWarbe::DisableWithoutFocusPoint);
}
GLOW_COMPONENT(SpiderWarbe)

void SpiderWarbe::MakeInactive() {
  for (auto& s : spiders)
    if (s) s->PlayDestroyAnimation();
}

void SpiderWarbe::SetSpiderRotationSpeed(float speed) {
  for (auto& s : spiders)
    if (s) s->SetRotationSpeed(speed);
}

void SpiderWarbe::UseFocusPoints(bool on) {
  for (auto& n : netze)
    if (n) n->useFocusPoint = on;
}

// The nets open at once on the switch's message; the switch then shows as used.
glow::Routine SpiderWarbe::DisableWithoutFocusPoint() {
  // Must come before ToggleActive, since the nets read the flag when the switch's message reaches
  // them.
  UseFocusPoints(false);
  if (netzTrigger) netzTrigger->ToggleActive();
  co_await glow::EndOfFrame();
  if (netzTrigger) netzTrigger->Toggeld();
  // Restored only after the end of the frame; each net then has its focus point on, whatever it
  // held before.
  UseFocusPoints(true);
}
