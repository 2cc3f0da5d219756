/*
 * Copies the pose number into the animator's "obstacle" integer once, in Start; changing the field
 * later moves nothing by itself.
 */
#include "game/hazards/ranken.h"

#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"

void Ranken::Describe(glow::ClassBuilder<Ranken>& c) {
  c.Field("obstacleAnimationState", &Ranken::obstacleAnimationState, glow::AtLeast(0));
  c.Field("animator", &Ranken::animator);
}
GLOW_COMPONENT(Ranken)

void Ranken::Start() {
  if (animator) animator->SetInteger("obstacle", obstacleAnimationState);
}
