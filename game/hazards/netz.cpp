#include "game/hazards/netz.h"

#include <algorithm>

#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/camera/camera_focus_point.h"
#include "game/hazards/speeder.h"

void Netz::Describe(glow::ClassBuilder<Netz>& c) {
  c.Field("speedBase", &Netz::speedBase);
  c.Field("speedIncreaseFactor", &Netz::speedIncreaseFactor);
  c.Field("maxSpeed", &Netz::maxSpeed);
  c.Field("waitBeforeDisable", &Netz::waitBeforeDisable, glow::AtLeast(0));
  c.Field("useFocusPoint", &Netz::useFocusPoint);
  c.Field("subNets", &Netz::subNets);
  c.Field("speeder", &Netz::speeder);
  c.Field("netzAnimator", &Netz::netzAnimator);
  c.Field("audioSource", &Netz::audioSource);
  c.Field("triggerAudioClip", &Netz::triggerAudioClip);
  c.Field("focusPoint", &Netz::focusPoint);
  c.Op("Focused", &Netz::Focused);
  c.Op("MakeActive", &Netz::MakeActive);
  c.Op("MakeInactive", &Netz::MakeInactive);
  c.Op("Released", &Netz::Released);
  c.Op("Enable", &Netz::Enable);
  c.Op("Disable", &Netz::Disable);
}
GLOW_COMPONENT(Netz)

void Netz::Start() {
  if (audioSource) {
    volumeBase = audioSource->volume;
    humClip = audioSource->clip;
  }
  StartRoutine(Enable());
}

void Netz::Update() {
  if (!isActive) return;
  if (speeder && speeder->GetFollowerOnSpeeder() != followerOnSpeeder) UpdateFollower();
  ResumeHum();
}

float Netz::SpeedFor(int caught) const {
  if (caught < 1) return speedBase;
  return std::min(speedBase + speedIncreaseFactor * static_cast<float>(caught), maxSpeed);
}

float Netz::VolumeFor(int caught) const {
  if (caught < 1) return volumeBase;
  return std::min(volumeBase + volumeBase * static_cast<float>(caught) * speedIncreaseFactor, 1.0f);
}

void Netz::UpdateFollower() {
  const int n = speeder ? speeder->GetFollowerOnSpeeder() : 0;
  followerOnSpeeder = n;
  if (netzAnimator) {
    netzAnimator->SetInteger("follower", n);
    netzAnimator->speed = SpeedFor(n);
  }
  if (audioSource) audioSource->volume = VolumeFor(n);
}

bool Netz::Focus() {
  if (!focusPoint || !useFocusPoint) return false;
  focusPoint->Focus();
  return true;
}

void Netz::MakeInactive() {
  if (!useFocusPoint) {
    StartRoutine(Disable());
    for (const glow::Ref<Netz>& sub : subNets)
      if (sub) StartRoutine(sub->Disable());
    return;
  }
  // The opening waits until the camera shows the net: the focus point answers "Focused".
  if (focusPoint) focusPoint->Focus();
}

glow::Routine Netz::Focused() {
  co_await glow::Wait(0.5f);
  StartRoutine(Disable());
  // A sub-net with a focus point of its own takes the camera over; it opens the nets after
  // it in its own list and hands the camera back at the end of the chain.
  for (const glow::Ref<Netz>& sub : subNets) {
    if (!sub) continue;
    if (sub->Focus()) co_return;
    StartRoutine(sub->Disable());
  }
  co_await glow::Wait(1);
  if (focusPoint) focusPoint->Reset();
}

glow::Routine Netz::Enable() { return SwitchLater(this, true); }
glow::Routine Netz::Disable() { return SwitchLater(this, false); }

// The routine may run on another net (a parent opens its sub-nets), so it holds the net it
// switches by a reference that reads empty should that net be gone by then.
glow::Routine Netz::SwitchLater(glow::Ref<Netz> net, bool close) {
  if (!net) co_return;
  co_await glow::Wait(net->waitBeforeDisable);
  if (net && net->isActive != close) net->Switch(close);
}

void Netz::Switch(bool close) {
  isActive = close;
  if (speeder) {
    if (close) speeder->MakeActive();
    else speeder->MakeInactive();  // frees the catch
  }
  if (netzAnimator) {
    netzAnimator->SetBool("disable", !close);
    // A net that closes shows its present catch at once, not the pace it had before.
    if (close) netzAnimator->speed = SpeedFor(followerOnSpeeder);
  }
  if (audioSource) {
    audioSource->Stop();
    audioSource->clip = triggerAudioClip;
    audioSource->loop = false;
    audioSource->volume = 1;
    audioSource->Play();
  }
}

// Once the open or close sound has ended, a closed net hums again.
void Netz::ResumeHum() {
  if (!audioSource || !humClip || audioSource->isPlaying()) return;
  audioSource->clip = humClip;
  audioSource->loop = true;
  audioSource->volume = VolumeFor(followerOnSpeeder);
  audioSource->Play();
}
