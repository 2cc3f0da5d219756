/*
 * Gives the scene tests their helper behaviours: one lists its fields and operations by name so
 * that messages can reach them, the other counts a message and passes it on.
 */
#include "probe.h"

#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"

namespace glow::test {

void Probe::Describe(ClassBuilder<Probe>& c) {
  c.Field("label", &Probe::label)
      .Field("value", &Probe::value)
      .Field("speed", &Probe::speed)
      .Field("text", &Probe::text)
      .Field("target", &Probe::target)
      .Field("other", &Probe::other)
      .Field("targets", &Probe::targets)
      .Field("spawn", &Probe::spawn);
  c.Op("Ping", &Probe::Ping).Op("TakeInt", &Probe::TakeInt).Op("TakeText", &Probe::TakeText).Op("Blink", &Probe::Blink);
}

void Relay::Describe(ClassBuilder<Relay>& c) {
  c.Field("next", &Relay::next).Forwards({"Pass"});
  c.Op("Pass", &Relay::Pass);
}

void Relay::Pass() {
  ++passed;
  // The count goes up before sending, so a message dropped further round the loop still leaves
  // this visit counted.
  for (const auto& n : next) SendMessage(n.get(), "Pass");
}

Routine Probe::Blink() {
  g_calls.Add(label, "Blink1");
  co_await NextFrame();
  g_calls.Add(label, "Blink2");
}

}  // namespace glow::test

using glow::test::Probe;
using glow::test::Relay;
GLOW_COMPONENT(Probe)
GLOW_COMPONENT(Relay)
