/*
 * Runs the head of a sucker: each physics step first checks its distance to the base, then sets
 * its velocity and lays the stalk. Switching off starts here or at the base, but recovery comes
 * from the base, whose MakeActive calls Activate. Show applies the on or off look and the
 * colliders in one place for both directions.
 */
#include "game/hazards/sucker.h"

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/core/event_handler.h"
#include "game/hazards/stalk.h"
#include "game/hazards/sucker_base.h"

void Sucker::Describe(glow::ClassBuilder<Sucker>& c) {
  c.Field("autoReactivateTime", &Sucker::autoReactivateTime, glow::AtLeast(0));
  c.Field("stengelArray", &Sucker::stengelArray);
  c.Field("recoverySpeed", &Sucker::recoverySpeed);
  c.Field("disableDistance", &Sucker::disableDistance, glow::AtLeast(0));
  c.Field("suckerSpriteAnimator", &Sucker::suckerSpriteAnimator);
  c.Field("suckerSpriteGlow", &Sucker::suckerSpriteGlow);
  c.Field("suckerSpriteRenderer", &Sucker::suckerSpriteRenderer);
  c.Field("suckerBase", &Sucker::suckerBase);
  c.Field("suckerCollider", &Sucker::suckerCollider);
  c.Field("suckerLightCollider", &Sucker::suckerLightCollider);
  c.Field("disableTintColor", &Sucker::disableTintColor);
  c.Op("Activate", &Sucker::Activate);
  c.Op("Deactivate", &Sucker::Deactivate);
  c.Op("SetLightRadius", &Sucker::SetLightRadius);
  c.Op("AnimateDown", &Sucker::AnimateDown);
}
GLOW_COMPONENT(Sucker)

void Sucker::Start() {
  rigidBody = GetComponent<glow::Body>();
  // Brings the glow's scale in line with the radius the light collider already has.
  SetLightRadius(GetLightRadius());
}

void Sucker::FixedUpdate() {
  CheckActive();
  Move();
}

void Sucker::CheckActive() {
  if (!suckerBase) return;
  // Works one way: coming back within range does not switch the head on. A head reactivated while
  // still too far out goes off again at the next check.
  if (glow::Distance(suckerBase->transform().position(), transform().position()) > disableDistance) Deactivate();
}

void Sucker::Activate() {
  if (isActive) return;
  isActive = true;
  Show(true);
}

void Sucker::Deactivate() {
  // CheckActive calls this in every step while the head is out of range; the guard lets the event
  // and the base's wilting happen once.
  if (!isActive) return;
  // Set before the event goes out, so listeners asking IsActive already see the head as off.
  isActive = false;
  Show(false);
  EventHandler::DispatchEvent(EVENT_DISABLED, static_cast<glow::Component*>(this));
  if (suckerBase) suckerBase->MakeInactive();
}

void Sucker::Show(bool on) {
  if (suckerSpriteGlow) suckerSpriteGlow->SetActive(on);
  AnimateDown(!on);
  if (suckerSpriteRenderer) suckerSpriteRenderer->color = on ? glow::Color{1, 1, 1, 1} : disableTintColor;
  if (suckerCollider) suckerCollider->SetEnabled(on);
  if (suckerLightCollider) suckerLightCollider->SetEnabled(on);
}

void Sucker::SetLightRadius(float radius) {
  if (suckerLightCollider) suckerLightCollider->radius = radius;
  if (suckerSpriteGlow) {
    glow::Transform& glowTransform = suckerSpriteGlow->transform();
    // The depth scale is kept; only width and height follow the radius.
    glowTransform.SetLocalScale({radius, radius, glowTransform.localScale().z});
  }
}

void Sucker::Move() {
  if (!suckerBase) return;
  const glow::Vec3 head = transform().position();
  const glow::Vec3 d = suckerBase->transform().position() - head;
  const float k = isActive ? recoverySpeed * 0.25f : recoverySpeed;
  const float dt = glow::GetTime().deltaTime;
  // The velocity is replaced, not added to, so it shrinks with the distance. At 2 units,
  // recoverySpeed 25 and a step of 0.02 s it is 1 unit per second while off, 0.25 while active.
  if (rigidBody) rigidBody->SetVelocity({d.x * k * dt, d.y * k * dt});
  LayStalk(stengelArray, head, suckerBase->transform().position());
}

void Sucker::AnimateDown(bool down) {
  if (suckerSpriteAnimator) suckerSpriteAnimator->SetBool("down", down);
}
