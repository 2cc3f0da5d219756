/*
 * Ties one trigger to one position of a shared circle. At level start it may mark its trigger as
 * used; on use it re-arms the other triggers and passes its position on to the circle.
 */
#include "game/hazards/wind_circle_activator.h"

#include "engine/scene/class_builder.h"
#include "game/hazards/wind_circle.h"
#include "game/level/trigger.h"

void WindCircleActivator::Describe(glow::ClassBuilder<WindCircleActivator>& c) {
  c.Field("isStartState", &WindCircleActivator::isStartState);
  c.Field("state", &WindCircleActivator::state);
  c.Field("windCircle", &WindCircleActivator::windCircle);
  c.Field("trigger", &WindCircleActivator::trigger);
  c.Field("otherTrigger", &WindCircleActivator::otherTrigger);
  c.Field("isToggle", &WindCircleActivator::isToggle);
  c.Op("MakeActive", &WindCircleActivator::MakeActive);
  c.Op("MakeInactive", &WindCircleActivator::MakeInactive);
  c.Op("Released", &WindCircleActivator::Released);
}
GLOW_COMPONENT(WindCircleActivator)

void WindCircleActivator::Start() { StartRoutine(ShowStartState()); }

glow::Routine WindCircleActivator::ShowStartState() {
  if (!isStartState) co_return;
  // After the first frame, when the trigger has shown its own start state.
  co_await glow::EndOfFrame();
  if (trigger) trigger->Toggeld();
}

void WindCircleActivator::MakeActive() {
  // Only the listed triggers are re-armed, so each activator must list all its rivals.
  for (auto& other : otherTrigger)
    if (other) other->Reset();
  if (windCircle) windCircle->SetState(state);
  // With isToggle the same position can be asked for again without choosing another first.
  if (isToggle && trigger) trigger->Reset();
}
