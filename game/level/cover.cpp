#include "game/level/cover.h"

#include "engine/physics/contact.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/hazards/carrier.h"

namespace {

// The creature itself, or a carrier's back while it carries the creature.
bool HidesCover(const glow::SceneObject* o) {
  if (!o) return false;
  if (o->CompareTag("Player")) return true;
  if (!o->CompareTag("Carrier")) return false;
  const glow::Transform* parent = o->transform().parent();
  const Carrier* carrier = parent ? parent->object()->GetComponent<Carrier>() : nullptr;
  return carrier && carrier->HasPlayer();
}

}  // namespace

void Cover::Describe(glow::ClassBuilder<Cover>& c) {
  c.Field("animator", &Cover::animator);
  c.Op("Hide", &Cover::Hide);
  c.Op("Show", &Cover::Show);
}
GLOW_COMPONENT(Cover)

void Cover::OnTriggerEnter(const glow::Contact& contact) {
  if (HidesCover(contact.otherObject) && inside.Enter(contact.otherObject)) Hide();
}

// The carrier may have let the creature go while inside: what entered as a hider leaves as one.
void Cover::OnTriggerExit(const glow::Contact& contact) {
  if (inside.Exit(contact.otherObject) && inside.Empty()) Show();
}

void Cover::Hide() {
  if (!animator) return;
  animator->speed = 1;
  animator->SetBool("hide", true);
}

void Cover::Show() {
  if (!animator) return;
  animator->speed = 1;
  animator->SetBool("hide", false);
}
