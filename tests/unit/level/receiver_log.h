#pragma once
// A receiver that writes down the messages it gets, as "Name:Message".
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"

namespace level_test {

class ReceiverLog : public glow::Behaviour {
 public:
  static inline std::vector<std::string> log;

  static void Describe(glow::ClassBuilder<ReceiverLog>& c) {
    c.Op("MakeActive", &ReceiverLog::MakeActive);
    c.Op("MakeInactive", &ReceiverLog::MakeInactive);
    c.Op("Released", &ReceiverLog::Released);
    c.Op("Focused", &ReceiverLog::Focused);
  }
  void MakeActive() { Note("MakeActive"); }
  void MakeInactive() { Note("MakeInactive"); }
  void Released() { Note("Released"); }
  void Focused() { Note("Focused"); }

 private:
  void Note(const char* message) { log.push_back(object()->name() + ":" + message); }
};

// Registered once per test program, whichever of its files include this.
inline const glow::ComponentRegistrar<ReceiverLog> receiverLogRegistrar{"ReceiverLog"};

}  // namespace level_test
