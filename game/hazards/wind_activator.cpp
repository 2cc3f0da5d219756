/*
 * Works in two halves joined by the focus point: MakeActive raises the wind's wanted state and
 * calls the camera, and Focused later ends the blow. It writes only the wind's isActive flag,
 * which the wind itself applies in its next Update.
 */
#include "game/hazards/wind_activator.h"

#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/camera/camera_focus_point.h"
#include "game/hazards/wind.h"
#include "game/level/trigger.h"

void WindActivator::Describe(glow::ClassBuilder<WindActivator>& c) {
  c.Field("wind", &WindActivator::wind);
  c.Field("trigger", &WindActivator::trigger);
  c.Field("focusPoint", &WindActivator::focusPoint);
  c.Field("focusTime", &WindActivator::focusTime, glow::AtLeast(0));
  c.Op("MakeActive", &WindActivator::MakeActive);
  c.Op("MakeInactive", &WindActivator::MakeInactive);
  c.Op("Released", &WindActivator::Released);
  c.Op("Focused", &WindActivator::Focused);
}
GLOW_COMPONENT(WindActivator)

void WindActivator::MakeActive() {
  if (wind) wind->isActive = true;
  if (focusPoint) focusPoint->Focus();
}

glow::Routine WindActivator::Focused() {
  co_await glow::Wait(focusTime);
  // Trigger and camera are released together with the wind, after focusTime.
  if (trigger) trigger->Reset();
  if (focusPoint) focusPoint->Reset();
  if (wind) wind->isActive = false;
}
