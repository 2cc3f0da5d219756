/*
 * Tracks followers through the volume's enter and exit contacts and reports on them by events.
 * Update compares isActive, the state asked for, with isCurrentlyActive, the state applied, and
 * switches when they differ. MakeActive and MakeInactive set both flags alike, so a state applied
 * by a direct message is not applied again in the next frame.
 */
#include "game/hazards/speeder.h"

#include "engine/physics/contact.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/core/event_handler.h"
#include "game/level/player.h"

void Speeder::Describe(glow::ClassBuilder<Speeder>& c) {
  c.Field("isActive", &Speeder::isActive);
  c.Field("releaseFromTarget", &Speeder::releaseFromTarget);
  c.Field("releaseFromTargetAfterTime", &Speeder::releaseFromTargetAfterTime, glow::AtLeast(0));
  c.Field("disableCollisionLogic", &Speeder::disableCollisionLogic);
  c.Field("disableCollisionLogicAfterTime", &Speeder::disableCollisionLogicAfterTime, glow::AtLeast(0));
  c.Field("speedFactor", &Speeder::speedFactor);
  c.Field("time", &Speeder::time, glow::AtLeast(0));
  c.Field("speederSprite", &Speeder::speederSprite);
  c.Op(Player::EVENT_LEVEL_FINISH, &Speeder::PlayerEventLevelFinish);
  c.Op("MakeActive", &Speeder::MakeActive);
  c.Op("MakeInactive", &Speeder::MakeInactive);
  c.Op("Released", &Speeder::Released);
}
GLOW_COMPONENT(Speeder)

void Speeder::Start() {
  isCurrentlyActive = !isActive;  // the first frame applies the start state
  EventHandler::AddEventListener(Player::EVENT_LEVEL_FINISH, this);
}

void Speeder::Update() {
  if (isActive == isCurrentlyActive) return;
  if (isActive) MakeActive();
  else MakeInactive();
}

void Speeder::PlayerEventLevelFinish(const Boolean*) { levelStarted = false; }

void Speeder::MakeActive() {
  SetVolumeEnabled(true);
  isActive = isCurrentlyActive = true;
}

// This also runs in the first frame of a speeder that starts inactive, so EVENT_DISABLED goes out
// then too.
void Speeder::MakeInactive() {
  // Followers are freed while the speeder still names itself.
  EventHandler::DispatchEvent(EVENT_DISABLED, static_cast<glow::Component*>(this));
  followerOnSpeeder = 0;
  // Emptied before the volume goes off: with 2 followers inside, their late exits would otherwise
  // take the count from 0 to -2.
  touching.Clear();
  SetVolumeEnabled(false);
  isActive = isCurrentlyActive = false;
}

glow::Routine Speeder::Timeout(glow::Ref<glow::SceneObject> follower) {
  co_await glow::Wait(time);
  // The wait can outlast both the follower and the level, so both are checked after it, not
  // before.
  if (levelStarted && follower) EventHandler::DispatchEvent(EVENT_TIMEOUT, follower.get());
}

std::string Speeder::GetSortingLayerName() const { return speederSprite ? speederSprite->sortingLayer.name() : std::string(); }

int Speeder::GetSortingLayerOrder() const { return speederSprite ? speederSprite->sortingOrder : 0; }

void Speeder::OnTriggerEnter(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  // A repeated enter of a follower already inside stops here, so it starts no second timeout
  // either.
  if (!other->CompareTag("Follower") || !touching.Enter(other)) return;
  ++followerOnSpeeder;
  StartRoutine(Timeout(other));
}

void Speeder::OnTriggerExit(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  if (other->CompareTag("Follower") && touching.Exit(other)) --followerOnSpeeder;
}

void Speeder::SetVolumeEnabled(bool on) {
  if (glow::Volume* volume = GetComponent<glow::Volume>()) volume->SetEnabled(on);
}
