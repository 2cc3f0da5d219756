/*
 * Runs a charging station that alternates between loadable and spent. When the energy-full event
 * finds this station charging, it sends a light to each follower, deactivates itself and activates
 * again after a wait. Those steps set only flags, animator switches and a target colour;
 * FixedUpdate then moves the volumes and the glow gradually towards them.
 */
#include "game/level/loader.h"

#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/level/follow_light.h"
#include "game/level/player.h"

void Loader::Describe(glow::ClassBuilder<Loader>& c) {
  c.Field("lichtAnimatos", &Loader::lichtAnimatos);
  c.Field("eneryLoadingTime", &Loader::eneryLoadingTime, glow::AtLeast(0));
  c.Field("activeColor", &Loader::activeColor);
  c.Field("inactiveColor", &Loader::inactiveColor);
  c.Field("followLightTemplate", &Loader::followLightTemplate);
  c.Field("audioSource", &Loader::audioSource);
  c.Field("defaultAudioSource", &Loader::defaultAudioSource);
  c.Field("glowSprite", &Loader::glowSprite);
  c.Op(Player::EVENT_ENERGY_FULL, &Loader::PlayerEventEnergyFull);
  c.Op("Activate", &Loader::Activate);
  c.Op("Deactivate", &Loader::Deactivate);
  c.Op("ThrowFlollowLights", &Loader::ThrowFlollowLights);
}
GLOW_COMPONENT(Loader)

void Loader::Start() {
  eneryLoadingTime = kLoadingTime;
  // The volume set in the scene becomes the upper end of the fades, for the default sound as well.
  if (audioSource) startAudioVolume = audioSource->volume;
  Activate();
  EventHandler::AddEventListener(Player::EVENT_ENERGY_FULL, this);
}

void Loader::SetOnLights(const char* parameter, bool value) {
  for (auto& light : lichtAnimatos)
    if (light) light->SetBool(parameter, value);
}

void Loader::SetIsCharging(bool charging) {
  isCharging = charging;
  SetOnLights("isCharging", charging);
  // Only the start of charging touches playback, from the beginning of the clip; at the end
  // HandleAudio fades the sound out instead of cutting it.
  if (charging && audioSource) {
    audioSource->Stop();
    audioSource->Play();
  }
}

void Loader::BlendGlowTo(glow::Color color) {
  // Starts from the colour shown now, so reversing a blend halfway does not jump.
  if (glowSprite) currentColor = glowSprite->color;
  targetColor = color;
  colorTimeLerp = LerpFloat("reset", 0, 1, 0, 0.25f);
}

void Loader::Activate() {
  SetOnLights("isBuff", false);
  SetOnLights("isCharging", false);
  isLoadable = true;
  BlendGlowTo(activeColor);
}

void Loader::Deactivate() {
  isLoadable = false;
  // Makes this station ignore further energy-full events and lets its charging sound fade.
  isCharging = false;
  SetOnLights("isBuff", true);
  BlendGlowTo(inactiveColor);
}

glow::Routine Loader::PlayerEventEnergyFull(const Boolean*) {
  // Every station hears the event; only the one being charged answers it.
  if (!isCharging) co_return;
  ThrowFlollowLights();
  Deactivate();
  // The routine rests here while the station stays spent; a loading time of 5 makes the wait 10.
  co_await glow::Wait(eneryLoadingTime * 2);
  Activate();
}

void Loader::ThrowFlollowLights() {
  glow::Scene* scene = object()->scene();
  // Rebuilt for each throw, so followers that came or went since the last one are taken into
  // account.
  follower.clear();
  for (glow::SceneObject* f : scene->FindAllWithTag("Follower")) follower.emplace_back(f);
  if (!followLightTemplate) return;
  const glow::Vec3 here = transform().position();
  for (auto& f : follower) {
    glow::SceneObject* light = scene->Instantiate(followLightTemplate, here, glow::Quat{});
    if (!light) return;  // a broken template is logged once by the scene; don't repeat per follower
    light->SetActive(true);
    if (FollowLight* fl = light->GetComponent<FollowLight>()) fl->SetTarget(f.get());
  }
}

void Loader::FixedUpdate() {
  HandleAudio();
  HandleColor();
}

namespace {
void FadeVolume(glow::AudioSource* source, bool up, float full) {
  if (!source) return;
  // The limits stop the last step from overshooting: with a step of 0.1, going from 0.45 towards
  // 0.5 ends at 0.5, not 0.55. Called from FixedUpdate, the fade does not depend on the drawing
  // rate.
  if (up && source->volume < full) source->volume = std::min(full, source->volume + Loader::kVolumeStep);
  else if (!up && source->volume > 0) source->volume = std::max(0.0f, source->volume - Loader::kVolumeStep);
}
}  // namespace

void Loader::HandleAudio() {
  FadeVolume(audioSource.get(), isCharging, startAudioVolume);
  // SetIsCharging leaves isLoadable alone, so the default sound goes on beneath the charging sound
  // until Deactivate.
  FadeVolume(defaultAudioSource.get(), isLoadable, startAudioVolume);
}

void Loader::HandleColor() {
  if (!glowSprite) return;
  float t = glow::Clamp01(colorTimeLerp.GetLerpValue());
  glowSprite->color = glow::Lerp(currentColor, targetColor, t);
}
