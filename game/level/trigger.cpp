/*
 * Keeps a switch's on/off state, passes it to the wired objects by message and blends the sprite's
 * colour to match. Start stores the initial state and runs one reset; from then on Update carries
 * out a requested reset and advances the blend. Pushes come in through ToggleActive, from
 * OnTriggerEnter for an auto-trigger or by name. The energy events, toggled and isDisabled feed
 * IsTriggerable, which in turn steers the colour chosen by GoToTriggerableColor.
 */
#include "game/level/trigger.h"

#include "engine/physics/contact.h"
#include "engine/runtime/engine.h"
#include "engine/scene/message.h"
#include "engine/scene/class_builder.h"
#include "game/core/event_handler.h"
#include "game/level/player.h"

void Trigger::Describe(glow::ClassBuilder<Trigger>& c) {
  c.Field("inactiveColor", &Trigger::inactiveColor);
  c.Field("activeColor", &Trigger::activeColor);
  c.Field("toggeldColor", &Trigger::toggeldColor);
  c.Field("inactiveAudioSource", &Trigger::inactiveAudioSource);
  c.Field("activeAudioSource", &Trigger::activeAudioSource);
  c.Field("receiver", &Trigger::receiver).Forwards({"MakeActive", "MakeInactive", "Released"});
  c.Field("subreceiver", &Trigger::subreceiver).Forwards({"MakeActive", "MakeInactive"});
  c.Field("isActive", &Trigger::isActive);
  c.Field("isToggle", &Trigger::isToggle);
  c.Field("isAutoTrigger", &Trigger::isAutoTrigger);
  c.Field("reset", &Trigger::reset);
  c.Field("randomizeAudioPitch", &Trigger::randomizeAudioPitch);
  c.Field("triggerSprite", &Trigger::triggerSprite);
  c.Op(Player::EVENT_CHARGING, &Trigger::PlayerEventCharging);
  c.Op(Player::EVENT_NO_ENERGY, &Trigger::PlayerEventNoEnergy);
  c.Op("Reset", &Trigger::Reset);
  c.Op("Toggeld", &Trigger::Toggeld);
  c.Op("Disable", &Trigger::Disable);
  c.Op("ToggleActive", &Trigger::ToggleActive);
  c.Op("Released", &Trigger::Released);
  c.Op("MakeActive", &Trigger::MakeActive);
  c.Op("MakeInactive", &Trigger::MakeInactive);
}
GLOW_COMPONENT(Trigger)

void Trigger::Start() {
  EventHandler::AddEventListener(Player::EVENT_CHARGING, this);
  EventHandler::AddEventListener(Player::EVENT_NO_ENERGY, this);
  // The pitches must be read before HandleReset below, which already plays a state sound based on
  // them.
  if (inactiveAudioSource) inactiveAudioStartPitch = inactiveAudioSource->pitch;
  if (activeAudioSource) activeAudioStartPitch = activeAudioSource->pitch;
  initialState = isActive;
  // Receivers learn the start state on this first frame, with its sound.
  reset = true;
  HandleReset();
  GoToTriggerableColor(false);
}

void Trigger::Update() {
  HandleReset();
  HandleColor();
}

// A false or null payload changes nothing. The colour is not touched here; it follows at the next
// light contact.
void Trigger::PlayerEventCharging(const Boolean* charging) {
  if (charging && charging->val) isTriggerable = true;
}

void Trigger::PlayerEventNoEnergy(const Boolean*) {
  isTriggerable = false;
  GoToTriggerableColor(false);
}

void Trigger::Reset() { reset = true; }

void Trigger::Toggeld() {
  toggled = true;
  GoToTriggerableColor(false);
}

void Trigger::Disable() {
  isDisabled = true;
  GoToTriggerableColor(false);
}

// Goes through MakeActive or MakeInactive, so receivers are told again even if the state did not
// change. toggled is cleared before the colour is chosen because IsTriggerable reads it.
void Trigger::HandleReset() {
  if (!reset) return;
  isActive = initialState;
  if (initialState) MakeActive();
  else MakeInactive();
  toggled = false;
  reset = false;
  GoToTriggerableColor(false);
}

// A one-push trigger flips once and then ignores calls until HandleReset clears toggled; with
// isToggle set, each call flips the state.
void Trigger::ToggleActive() {
  if (!isToggle && toggled) return;
  if (isActive) MakeInactive();
  else MakeActive();
  toggled = true;
}

void Trigger::Released() {
  if (HasReceiver()) glow::SendMessage(receiver.get(), "Released");
}

// Does not check the present state, so a second call notifies and sounds again. Receivers are
// messaged before isActive changes.
void Trigger::MakeActive() {
  Notify("MakeActive");
  isActive = true;
  PlayStateSound(activeAudioSource.get(), activeAudioStartPitch);
}

void Trigger::MakeInactive() {
  Notify("MakeInactive");
  isActive = false;
  PlayStateSound(inactiveAudioSource.get(), inactiveAudioStartPitch);
}

void Trigger::Notify(const char* message) {
  if (HasReceiver()) glow::SendMessage(receiver.get(), message);
  // A receiver may rewire the list while handling the message; walk a copy.
  const auto receivers = subreceiver;
  for (const auto& r : receivers) glow::SendMessage(r.get(), message);
}

// A start pitch of 1 gives sounds between 0.75 and 1.25.
void Trigger::PlayStateSound(glow::AudioSource* source, float startPitch) {
  if (!source) return;
  // Always from the pitch taken at start, so the variations never drift.
  if (randomizeAudioPitch) source->pitch = startPitch + glow::GetRandom().Range(-0.25f, 0.25f);
  source->Play();
}

// An auto-trigger is never triggerable in this sense, so the creature's light does not give it
// activeColor.
bool Trigger::IsTriggerable() const {
  return !isDisabled && !isAutoTrigger && isTriggerable && (isToggle || !toggled);
}

// Starts a new 0.25 s blend from the colour the sprite has now, so a change of target midway
// causes no jump. A switch that cannot be pushed ignores the light: it aims for inactiveColor, or
// toggeldColor once a one-push trigger is used.
void Trigger::GoToTriggerableColor(bool lightPresent) {
  targetColor = lightPresent ? activeColor : inactiveColor;
  if (!IsTriggerable()) {
    targetColor = inactiveColor;
    if (!isToggle && toggled) targetColor = toggeldColor;
  }
  if (triggerSprite) currentColor = triggerSprite->color;
  colorTimeLerp = LerpFloat("reset", 0, 1, 0, 0.25f);
}

void Trigger::HandleColor() {
  if (!triggerSprite) return;
  float t = glow::Clamp01(colorTimeLerp.GetLerpValue());
  triggerSprite->color = glow::Lerp(currentColor, targetColor, t);
}

void Trigger::OnTriggerEnter(const glow::Contact& contact) {
  if (isAutoTrigger && contact.otherObject->CompareTag("Player")) ToggleActive();
}

void Trigger::OnTriggerStay(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  if (other->CompareTag("PlayerLightGlow")) GoToTriggerableColor(true);
  else if (other->CompareTag("CarrierZone")) isReleaseable = false;
}

void Trigger::OnTriggerExit(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  if (other->CompareTag("CarrierZone")) isReleaseable = true;
  else if (other->CompareTag("PlayerLightGlow")) GoToTriggerableColor(false);
}
