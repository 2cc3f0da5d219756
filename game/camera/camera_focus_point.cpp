/*
 * Passes focus requests on as events and relays the camera's arrival to the receivers. Focus and
 * Reset can be called directly, by name, or through the two flags that Update polls; both events
 * carry this marker.
 */
#include "game/camera/camera_focus_point.h"

#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/core/event_handler.h"

void CameraFocusPoint::Describe(glow::ClassBuilder<CameraFocusPoint>& c) {
  c.Field("receiver", &CameraFocusPoint::receiver).Receives({"Focused"});
  c.Field("subReceiver", &CameraFocusPoint::subReceiver).Receives({"Focused"});
  c.Field("waitTillFocus", &CameraFocusPoint::waitTillFocus, glow::AtLeast(0));
  c.Field("zoomFactor", &CameraFocusPoint::zoomFactor);
  c.Field("collider2d", &CameraFocusPoint::collider2d);
  c.Field("focus", &CameraFocusPoint::focus);
  c.Field("reset", &CameraFocusPoint::reset);
  c.Op("Focus", &CameraFocusPoint::Focus);
  c.Op("Reset", &CameraFocusPoint::Reset);
}
GLOW_COMPONENT(CameraFocusPoint)

void CameraFocusPoint::Update() {
  if (focus) {
    // Lowered before the call, so one raise sends one event and a raise made during the call lasts
    // until the next frame. With both flags up, focus goes out before reset.
    focus = false;
    Focus();
  }
  if (reset) {
    reset = false;
    Reset();
  }
}

void CameraFocusPoint::Focus() { EventHandler::DispatchEvent(EVENT_FOCUS, static_cast<glow::Component*>(this)); }

void CameraFocusPoint::Reset() {
  EventHandler::DispatchEvent(EVENT_RESET_FOCUS, static_cast<glow::Component*>(this));
}

void CameraFocusPoint::Focused() {
  if (HasReceiver()) glow::SendMessage(receiver.get(), "Focused");
  // Looping over a copy lets a receiver change the list while it is being told.
  const auto receivers = subReceiver;
  for (const auto& r : receivers) glow::SendMessage(r.get(), "Focused");
}
