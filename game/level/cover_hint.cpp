/*
 * Runs a cycle of waiting and playing: WaitForHint leads to PlayRandomAnimation, and
 * HintAnimationDone, called by name, starts the next wait. The creature's touch can start a hint
 * early, directly or by way of the camera. isPlaying keeps hints from overlapping.
 */
#include "game/level/cover_hint.h"

#include "engine/base/random.h"
#include "engine/physics/contact.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene_object.h"

void CoverHint::Describe(glow::ClassBuilder<CoverHint>& c) {
  c.Field("animator", &CoverHint::animator);
  c.Field("particle", &CoverHint::particle);
  c.Field("minWait", &CoverHint::minWait, glow::AtLeast(0));
  c.Field("maxWait", &CoverHint::maxWait, glow::AtLeast(0));
  c.Field("useFocusPoint", &CoverHint::useFocusPoint);
  c.Field("focusPoint", &CoverHint::focusPoint);
  c.Field("clipCount", &CoverHint::clipCount, glow::AtLeast(1));
  c.Op("Focused", &CoverHint::Focused);
  c.Op("HintAnimationDone", &CoverHint::HintAnimationDone);
}
GLOW_COMPONENT(CoverHint)

void CoverHint::Start() {
  // With a focus point the cycle begins only when the first hint has ended.
  if (!useFocusPoint) StartRoutine(WaitForHint());
}

void CoverHint::OnTriggerEnter(const glow::Contact& contact) {
  if (!contact.otherObject || !contact.otherObject->CompareTag("Player")) return;
  if (useFocusPoint && focusPoint) focusPoint->Focus();  // the camera answers "Focused"
  else StartRoutine(PlayRandomAnimation());
}

glow::Routine CoverHint::Focused() {
  co_await glow::Wait(0.5f);
  StartRoutine(PlayRandomAnimation());
}

glow::Routine CoverHint::WaitForHint() {
  // The upper bound is one second above maxWait: 2 and 4 give a wait between 2 and 5 seconds.
  co_await glow::Wait(glow::GetRandom().Range(minWait, maxWait + 1));
  StartRoutine(PlayRandomAnimation());
}

glow::Routine CoverHint::PlayRandomAnimation() {
  if (!animator || !animator->isActiveAndEnabled()) {
    // With no animator to report an end, the hint is ended here, which frees the camera and keeps
    // the cycle going.
    HintAnimationDone();
    co_return;
  }
  if (isPlaying) co_return;
  isPlaying = true;
  // The idle value stands until the frame's end, so that drawing the same clip twice is still a
  // change.
  animator->SetInteger("animate", -1);
  if (particle) particle->Play();
  co_await glow::EndOfFrame();
  if (animator) animator->SetInteger("animate", glow::GetRandom().Range(0, clipCount));
}

void CoverHint::HintAnimationDone() {
  if (useFocusPoint) {
    useFocusPoint = false;  // the camera shows the hint once
    if (focusPoint) focusPoint->Reset();
  }
  isPlaying = false;
  if (particle) particle->Stop();
  StartRoutine(WaitForHint());
}
