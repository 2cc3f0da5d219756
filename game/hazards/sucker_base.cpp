/*
 * Runs the base of a sucker: its animation, particles and sounds, and the recovery of the head.
 * MakeActive and MakeInactive each set the whole state and then tell the receiver. When the head
 * gives up it calls MakeInactive; DeactivateAnimationDone then waits and calls MakeActive, which
 * switches the head on again. Start prepares particles and sound once.
 */
#include "game/hazards/sucker_base.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/runtime/engine.h"
#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/hazards/sucker.h"

void SuckerBase::Describe(glow::ClassBuilder<SuckerBase>& c) {
  c.Field("suckerBaseAnimator", &SuckerBase::suckerBaseAnimator);
  c.Field("suckerBaseParticle", &SuckerBase::suckerBaseParticle);
  c.Field("sucker", &SuckerBase::sucker);
  c.Field("receiver", &SuckerBase::receiver).Forwards({"MakeActive", "MakeInactive"});
  c.Field("effectAudioSource", &SuckerBase::effectAudioSource);
  c.Field("idleAudioSource", &SuckerBase::idleAudioSource);
  c.Field("idleAudioClip", &SuckerBase::idleAudioClip);
  c.Field("idleWaitAudioClip", &SuckerBase::idleWaitAudioClip);
  c.Field("ahAudioClip", &SuckerBase::ahAudioClip);
  c.Field("upAudioClip", &SuckerBase::upAudioClip);
  c.Op("MakeActive", &SuckerBase::MakeActive);
  c.Op("MakeInactive", &SuckerBase::MakeInactive);
  c.Op("Released", &SuckerBase::Released);
  c.Op("Activate", &SuckerBase::Activate);
  c.Op("Deactivate", &SuckerBase::Deactivate);
  c.Op("SetLightRadius", &SuckerBase::SetLightRadius);
  c.Op("DeactivateAnimationDone", &SuckerBase::DeactivateAnimationDone);
  c.Op("StopEffectSound", &SuckerBase::StopEffectSound);
  c.Op("StopIdleSound", &SuckerBase::StopIdleSound);
}
GLOW_COMPONENT(SuckerBase)

void SuckerBase::Start() {
  SpeedUpParticles();
  SetupAudioSources();
  SetHearingDistance();
}

// Scales the particle system's own values in place, so a second call would speed it up again.
void SuckerBase::SpeedUpParticles() {
  glow::ParticleSystem* p = suckerBaseParticle.get();
  if (!p) return;
  // Playing faster: sent more often, flying faster, living shorter; the paths stay the same.
  p->emissionRate *= kParticleSpeed;
  // Speed times lifetime is the distance flown: at a factor of 2, speed 3 and lifetime 4 become 6
  // and 2, still 12.
  p->speed = p->speed * kParticleSpeed;
  p->lifetime = p->lifetime / kParticleSpeed;
  // Fall grows with the square of time, so gravity needs the factor squared: at 2, four times the
  // gravity over half the time drops a particle equally far.
  p->gravity = p->gravity * (kParticleSpeed * kParticleSpeed);
  // Drag acts over time, so a life cut to 1/k needs k times the drag to slow a particle as much.
  p->drag *= kParticleSpeed;
}

void SuckerBase::SetHearingDistance() {
  // The base is heard while the listener is within the head's light of it. The listener
  // (on the camera) stands off the play plane, so that distance counts from its plane.
  float depth = transform().position().z;
  if (auto* listener = object()->scene()->FindComponent<glow::AudioListener>())
    depth = std::abs(depth - listener->transform().position().z);
  // Read from the light collider itself, so it does not matter whether the head's Start has run
  // yet. Without a head both distances are equal.
  const float radius = sucker ? sucker->GetLightRadius() : 0;
  for (glow::AudioSource* source : {effectAudioSource.get(), idleAudioSource.get()}) {
    if (!source) continue;
    source->minDistance = depth;
    // With the listener 10 units off the plane and a light radius of 3, the range runs from 10 to
    // 13.
    source->maxDistance = depth + radius;
  }
}

void SuckerBase::SetLightRadius(float radius) {
  if (sucker) sucker->SetLightRadius(radius);
}

void SuckerBase::Deactivate() {
  if (sucker) sucker->Deactivate();
  // Called directly as well, because the head's Deactivate does nothing when it is already off,
  // and there may be no head at all.
  MakeInactive();
}

void SuckerBase::MakeActive() {
  if (suckerBaseAnimator) suckerBaseAnimator->SetInteger("animate", BASE_IDLE);
  if (suckerBaseParticle) suckerBaseParticle->Play();
  // The head's Activate does not call back, and it returns at once if the head is already on.
  if (sucker) sucker->Activate();
  isActive = true;
  PlayUpSound();
  PlayIdleSound();
  if (receiver) glow::SendMessage(receiver.get(), "MakeActive");
}

// Leaves the head alone: the head's own Deactivate calls this, so calling back is not needed here.
void SuckerBase::MakeInactive() {
  if (suckerBaseAnimator) suckerBaseAnimator->SetInteger("animate", BASE_DEACTIVATE);
  if (suckerBaseParticle) suckerBaseParticle->Stop();
  isActive = false;
  PlayAhSound();
  PlayIdleWaitSound();
  if (receiver) glow::SendMessage(receiver.get(), "MakeInactive");
}

glow::Routine SuckerBase::DeactivateAnimationDone() {
  // The base may have been switched on again while the wilting animation played; then there is
  // nothing to recover from.
  if (isActive) co_return;
  const float wait = sucker ? sucker->autoReactivateTime : 0;
  if (wait > 0) {
    co_await glow::Wait(wait);
    MakeActive();
  } else {
    // With a wait of 0, or no head, the base stays off until something else activates it, so the
    // waiting sound ends too.
    StopIdleSound();
  }
}

void SuckerBase::SetupAudioSources() {
  glow::Random& random = glow::GetRandom();
  // The shift stays on the source, so every clip played later keeps it: a pitch of 1 ends up
  // between 0.85 and 1.15.
  if (effectAudioSource) effectAudioSource->pitch += random.Range(-0.15f, 0.15f);
  if (glow::AudioSource* idle = idleAudioSource.get()) {
    idle->pitch += random.Range(-0.15f, 0.15f);
    idle->Stop();
    idle->clip = idleAudioClip;
    // Bases of one level should not hum in step.
    idle->PlayDelayed(random.Range(0, 2) == 0 ? 0.0f : 1.0f);
  }
}

void SuckerBase::StopEffectSound() {
  if (effectAudioSource) effectAudioSource->Stop();
}

void SuckerBase::PlayAhSound() { PlayEffect(ahAudioClip); }
void SuckerBase::PlayUpSound() { PlayEffect(upAudioClip); }
void SuckerBase::PlayIdleSound() { PlayIdle(idleAudioClip); }
void SuckerBase::PlayIdleWaitSound() { PlayIdle(idleWaitAudioClip); }

void SuckerBase::StopIdleSound() {
  if (idleAudioSource) idleAudioSource->Stop();
}

// All effects share one source, so a new one cuts off the one before.
void SuckerBase::PlayEffect(const glow::AudioClipRef& clip) {
  if (!effectAudioSource) return;
  effectAudioSource->Stop();
  effectAudioSource->clip = clip;
  effectAudioSource->Play();
}

// Swapping the clip on the single idle source keeps the idle and waiting sounds from overlapping.
void SuckerBase::PlayIdle(const glow::AudioClipRef& clip) {
  if (!idleAudioSource) return;
  idleAudioSource->Stop();
  idleAudioSource->clip = clip;
  idleAudioSource->Play();
}
