/*
 * Keeps an ordered list of weak listener handles for each event name, and delivers an event as a
 * message to each live listener's object.
 */
#include "game/core/event_handler.h"

#include "engine/scene/message.h"
#include "engine/runtime/report.h"

void EventHandler::Clear() { listeners = {}; }

void EventHandler::AddEventListener(const std::string& e, glow::Behaviour* listener) {
  if (!listener) return;
  Listeners& list = listeners[e];
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    // Without this a listener registered twice would be sent each event twice.
    if (*it == listener) return;
  }
  list.emplace_back(listener);
}

void EventHandler::RemoveEventListener(const std::string& e, glow::Behaviour* listener) {
  auto found = listeners.find(e);
  if (found == listeners.end()) return;
  Listeners& list = found->second;
  std::erase_if(list, [listener](const glow::Ref<glow::Behaviour>& entry) { return entry == listener; });
}

void EventHandler::DispatchEvent(const std::string& e, const glow::Payload& item) {
  glow::ReportEvent(e, item.Describe());
  auto found = listeners.find(e);
  if (found == listeners.end()) return;
  // Handlers may register, unregister or even clear the bus; this dispatch still reaches
  // exactly the listeners it began with.
  const Listeners snapshot = found->second;
  for (const glow::Ref<glow::Behaviour>& listener : snapshot) {
    // The handle is resolved at its turn, so a listener destroyed by an earlier handler is
    // skipped. Two listening behaviours on one object make it receive the message twice.
    if (glow::Behaviour* behaviour = listener.get()) glow::SendMessage(behaviour->object(), e, item);
  }
}
