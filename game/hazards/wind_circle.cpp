/*
 * Splits a turn into a request and its execution. SetState only stores the position and calls the
 * camera; Focused then waits, hands the stored position to the animator and releases the camera.
 */
#include "game/hazards/wind_circle.h"

#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/camera/camera_focus_point.h"

namespace {
// The camera settles on the ring before it turns.
constexpr float kTurnDelay = 1;
}  // namespace

void WindCircle::Describe(glow::ClassBuilder<WindCircle>& c) {
  c.Field("animator", &WindCircle::animator);
  c.Field("focusPoint", &WindCircle::focusPoint);
  c.Field("waitAfterFocus", &WindCircle::waitAfterFocus, glow::AtLeast(0));
  c.Field("audioSource", &WindCircle::audioSource);
  c.Field("isToggle", &WindCircle::isToggle);
  c.Op("SetState", &WindCircle::SetState);
  c.Op("Focused", &WindCircle::Focused);
}
GLOW_COMPONENT(WindCircle)

void WindCircle::SetState(int position) {
  state = position;
  if (focusPoint) focusPoint->Focus();
}

glow::Routine WindCircle::Focused() {
  co_await glow::Wait(kTurnDelay);
  // Read after the delay, so a position asked for meanwhile is the one shown.
  if (animator) animator->SetInteger("state", state);
  if (audioSource) audioSource->Play();
  co_await glow::Wait(waitAfterFocus);
  if (focusPoint) focusPoint->Reset();
  if (isToggle) {
    // Cleared along with the animator, so that GetState agrees with what the ring shows.
    state = 0;
    if (animator) animator->SetInteger("state", 0);
  }
}
