#pragma once
// The one event bus of the game. A behaviour registers for an event name; dispatching that
// name runs the operation of the same name on every behaviour of each listener's object, at
// once and in registration order. Each scene's controller clears the bus when it is created,
// so the table only ever holds the listeners of the scene that is running.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/payload.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class EventHandler {
 public:
  EventHandler() = delete;

  // Forgets every registration (those of the previous scene, whose objects are gone).
  static void Clear();
  // Registers `listener` for `e` once; a second registration changes nothing.
  static void AddEventListener(const std::string& e, glow::Behaviour* listener);
  // Drops every registration of `listener` for `e`.
  static void RemoveEventListener(const std::string& e, glow::Behaviour* listener);
  // Delivers `e` with `item` to the listeners registered when the dispatch began. A listener
  // whose object is inactive, or has no operation named `e`, writes an error line to the
  // log; one destroyed during the scene is passed over.
  static void DispatchEvent(const std::string& e, const glow::Payload& item = {});

 private:
  // Weak handles: a behaviour destroyed before the next Clear reads as none.
  using Listeners = std::vector<glow::Ref<glow::Behaviour>>;
  static inline std::unordered_map<std::string, Listeners> listeners;
};
