/*
 * Hides its renderers at Start, shows them when inside reports the entry of an object tagged
 * "Player", and hides them again when inside reports the exit; empty entries in the list are
 * skipped.
 */
#include "game/level/glow_blocker.h"

#include "engine/physics/contact.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"

void GlowBlocker::Describe(glow::ClassBuilder<GlowBlocker>& c) { c.Field("render", &GlowBlocker::render); }
GLOW_COMPONENT(GlowBlocker)

void GlowBlocker::Start() { ShowAll(false); }

void GlowBlocker::OnTriggerEnter(const glow::Contact& contact) {
  if (contact.otherObject && contact.otherObject->CompareTag("Player") && inside.Enter(contact.otherObject)) ShowAll(true);
}

void GlowBlocker::OnTriggerExit(const glow::Contact& contact) {
  if (inside.Exit(contact.otherObject)) ShowAll(false);
}

void GlowBlocker::ShowAll(bool on) {
  for (auto& r : render)
    if (r) r->SetEnabled(on);
}
