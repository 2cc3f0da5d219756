/*
 * Keeps the wind's effects in step with a wanted state. Others, or the rhythm in StartInterval,
 * only write isActive; each Update lets ToggleActive compare it with currentActive and run the
 * switch once per change. HandleAudio follows isActive separately, a small step per frame, so the
 * sound lags behind the switch.
 */
#include "game/hazards/wind.h"

#include <algorithm>

#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/core/event_handler.h"
#include "game/level/player.h"

void Wind::Describe(glow::ClassBuilder<Wind>& c) {
  c.Field("isActive", &Wind::isActive);
  c.Field("isInterval", &Wind::isInterval);
  c.Field("activeIntervalTime", &Wind::activeIntervalTime, glow::AtLeast(0));
  c.Field("inactiveIntervalTime", &Wind::inactiveIntervalTime, glow::AtLeast(0));
  c.Field("triggerDelay", &Wind::triggerDelay, glow::AtLeast(0));
  c.Field("particle", &Wind::particle);
  c.Field("trigger", &Wind::trigger);
  c.Field("target", &Wind::target);
  c.Field("animator", &Wind::animator);
  c.Field("audioSource", &Wind::audioSource);
  c.Field("sepAudioSources", &Wind::sepAudioSources);
  c.Op("MakeActive", &Wind::MakeActive);
  c.Op("MakeInactive", &Wind::MakeInactive);
  c.Op("Released", &Wind::Released);
  c.Op(Player::EVENT_LEVEL_FINISH, &Wind::PlayerEventLevelFinish);
}
GLOW_COMPONENT(Wind)

void Wind::Start() {
  // Pretends the opposite state was applied, so that ToggleActive does not return early and the
  // scene's state reaches animator, particles and volume.
  currentActive = !isActive;
  ToggleActive();
  // Read before the first fade step changes it, as this is the level the sound climbs back to.
  if (audioSource) startAudioVolume = audioSource->volume;
  particleRender = particle;
  EventHandler::AddEventListener(Player::EVENT_LEVEL_FINISH, this);
}

void Wind::Update() {
  HandleInterval();
  ToggleActive();
  HandleAudio();
}

void Wind::ToggleActive() {
  if (isActive == currentActive) return;
  if (isActive) StartRoutine(MakeActive());
  else MakeInactive();
  currentActive = isActive;
}

glow::Routine Wind::MakeActive() {
  // If this blow is run 1 and a stop raises the count to 2 within triggerDelay, 1 no longer
  // matches after the wait and the volume stays shut.
  const int run = ++switchCount;
  if (animator) animator->SetBool("active", true);
  if (particle) particle->Play();
  co_await glow::Wait(triggerDelay);
  if (run == switchCount && trigger) trigger->SetEnabled(true);
}

void Wind::MakeInactive() {
  ++switchCount;
  if (animator) animator->SetBool("active", false);
  if (particle) particle->Stop();
  if (trigger) trigger->SetEnabled(false);
  if (levelStarted) EventHandler::DispatchEvent(EVENT_DISABLED, static_cast<glow::Component*>(this));
}

void Wind::HandleInterval() {
  // The flag lets only one phase run at a time; without it every frame would start another.
  if (isInterval && !currentInInterval) StartRoutine(StartInterval());
}

glow::Routine Wind::StartInterval() {
  currentInInterval = true;
  if (isActive) {
    co_await glow::Wait(activeIntervalTime);
    // Asked again after the wait: if the wind was switched from outside meanwhile, this phase ends
    // without flipping it back.
    if (isInterval && isActive) isActive = false;
  } else {
    co_await glow::Wait(inactiveIntervalTime);
    if (isInterval && !isActive) isActive = true;
  }
  currentInInterval = false;
}

void Wind::HandleAudio() {
  if (!audioSource) return;
  float step = 0;
  if (isActive && audioSource->volume < startAudioVolume) step = kVolumeStep;
  else if (!isActive && audioSource->volume > 0) step = -kVolumeStep;
  if (step == 0) return;
  // At 0.025 a frame, a fade from 0 to 1 takes about 40 frames. The main source alone decides when
  // fading stops; the others just take the same step, held within 0 and 1.
  audioSource->volume = std::clamp(audioSource->volume + step, 0.0f, 1.0f);
  for (auto& source : sepAudioSources)
    if (source) source->volume = std::clamp(source->volume + step, 0.0f, 1.0f);
}

void Wind::PlayerEventLevelFinish(const Boolean*) { levelStarted = false; }

int Wind::GetSortingLayerOrder() const { return particleRender ? particleRender->sortingOrder : 0; }

std::string Wind::GetSortingLayerName() const { return particleRender ? particleRender->sortingLayer.name() : std::string(); }
