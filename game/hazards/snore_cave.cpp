/*
 * Turns a trigger's messages into the animator's "snoreOff" flag and starts or stops the waking
 * sound; either reference may be empty and is then skipped.
 */
#include "game/hazards/snore_cave.h"

#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"

void SnoreCave::Describe(glow::ClassBuilder<SnoreCave>& c) {
  c.Field("snoreSpeed", &SnoreCave::snoreSpeed, glow::AtLeast(0));
  c.Field("caveAnimator", &SnoreCave::caveAnimator);
  c.Field("audioSource", &SnoreCave::audioSource);
  // The names cross over: an active trigger means no snoring, so MakeActive leads to
  // DeactivateSnore.
  c.Op("MakeActive", &SnoreCave::DeactivateSnore);
  c.Op("MakeInactive", &SnoreCave::ActivateSnore);
  c.Op("Released", &SnoreCave::Released);
}
GLOW_COMPONENT(SnoreCave)

void SnoreCave::Start() {
  if (caveAnimator) caveAnimator->speed = snoreSpeed;
}

// Pushing the trigger wakes the cave: the snoring stops and the waking sound plays.
void SnoreCave::DeactivateSnore() {
  if (caveAnimator) caveAnimator->SetBool("snoreOff", true);
  if (audioSource) audioSource->Play();
}

// Stop cuts the waking sound short if it is still playing.
void SnoreCave::ActivateSnore() {
  if (caveAnimator) caveAnimator->SetBool("snoreOff", false);
  if (audioSource) audioSource->Stop();
}
