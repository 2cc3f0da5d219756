/*
 * Fires the animator's trigger and the focus point when the player touches the volume;
 * AnimationDone, bound by name, later resets the focus.
 */
#include "game/camera/animation_trigger.h"

#include "engine/physics/contact.h"
#include "engine/scene/class_builder.h"
#include "game/camera/camera_focus_point.h"

void AnimationTrigger::Describe(glow::ClassBuilder<AnimationTrigger>& c) {
  c.Field("triggerOnce", &AnimationTrigger::triggerOnce);
  c.Field("animator", &AnimationTrigger::animator);
  c.Field("focusPoint", &AnimationTrigger::focusPoint);
  c.Op("AnimationDone", &AnimationTrigger::AnimationDone);
}
GLOW_COMPONENT(AnimationTrigger)

void AnimationTrigger::AnimationDone() {
  if (focusPoint) focusPoint->Reset();
}

void AnimationTrigger::OnTriggerEnter(const glow::Contact& contact) {
  if (triggerOnce && triggerCnt > 0) return;
  if (!contact.otherObject->CompareTag("Player")) return;
  if (animator) animator->SetTrigger("trigger");
  // Counted after the tag test, so with triggerOnce another object's touch does not use up the one
  // play.
  ++triggerCnt;
  if (focusPoint) focusPoint->Focus();
}
