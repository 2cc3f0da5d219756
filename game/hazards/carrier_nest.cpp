/*
 * Counts the entries of objects tagged "Trigger" and reports some to Carrier::EnterNest, which
 * ignores them unless the carrier is a waiter.
 */
#include "game/hazards/carrier_nest.h"

#include "engine/physics/contact.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene_object.h"

void CarrierNest::Describe(glow::ClassBuilder<CarrierNest>& c) {
  c.Field("carrier", &CarrierNest::carrier);
  c.Field("reportInterval", &CarrierNest::reportInterval, glow::AtLeast(0));
}
GLOW_COMPONENT(CarrierNest)

void CarrierNest::OnTriggerEnter(const glow::Contact& contact) {
  if (!contact.otherObject || !contact.otherObject->CompareTag("Trigger")) return;
  ++enterCount;
  // Testing for 0 first keeps the remainder defined; an interval of 3 reports entries 3, 6 and 9.
  if (reportInterval > 0 && enterCount % reportInterval == 0 && carrier) carrier->EnterNest();
}
