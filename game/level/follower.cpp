/*
 * Turns events and trigger contacts into changes of a single target, which the movement code then
 * steers by. Contacts pass through HandleCollisionEnter, which ranks the possible captors and asks
 * SetTarget for the switch; look and voice change after it accepts, so a refused capture leaves no
 * trace. Releases meet in ReleaseFollowerFromTarget, which makes the follower its own target, the
 * state that means free. A speeder is kept apart from the target: it changes speed, drawing order
 * and physics layer while the follower may go on heading elsewhere.
 */
#include "game/level/follower.h"

#include <memory>

#include "engine/physics/contact.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/hazards/speeder.h"
#include "game/hazards/sucker.h"
#include "game/hazards/wind.h"
#include "game/level/level_end.h"
#include "game/level/level_start.h"
#include "game/level/player.h"

namespace {

// Every event a follower answers except the start, which it registers for last.
const char* const kFollowerEvents[] = {
    "PlayerEventLevelFinish", "PlayerEventNoEnergy", "PlayerEventTriggering",
    "SuckerEventDisabled",    "WindEventDisabled",   "TransporterEventTransportedToPause",
    "SpeederEventTimeout",    "SpeederEventDisabled",
};

const glow::Color kSuckerGlow{1, 0, 0, 1};
const glow::Color kWindGlow{0, 1, 1, 1};
const glow::Color kPlayerGlow{1, 0.8f, 0, 1};

}  // namespace

// AddEventListener is given just an event name and the follower, so the Op entries here tie each
// name to its handler. A new event needs both an entry here and a registration in Start.
void Follower::Describe(glow::ClassBuilder<Follower>& c) {
  c.Field("target", &Follower::target);
  c.Field("helpAnimator", &Follower::helpAnimator);
  c.Field("speed", &Follower::speed);
  c.Field("speedRecoveryTime", &Follower::speedRecoveryTime, glow::AtLeast(0));
  c.Field("waitForSeen", &Follower::waitForSeen, glow::AtLeast(0));
  c.Field("randomDistance", &Follower::randomDistance, glow::AtLeast(0));
  c.Field("randomSpeed", &Follower::randomSpeed);
  c.Field("releasePlayerAfterTime", &Follower::releasePlayerAfterTime, glow::AtLeast(0));
  c.Field("followerSpriteGlowRenderer", &Follower::followerSpriteGlowRenderer);
  c.Field("followerSpriteRenderer", &Follower::followerSpriteRenderer);
  c.Field("audioIdleSource", &Follower::audioIdleSource);
  c.Field("audioEffectSource", &Follower::audioEffectSource);
  c.Field("ohAudioClips", &Follower::ohAudioClips);
  c.Field("surprizedAudioClips", &Follower::surprizedAudioClips);
  c.Field("heAudioClips", &Follower::heAudioClips);
  c.Field("lostAudioClips", &Follower::lostAudioClips);
  c.Field("releaseAudioClip", &Follower::releaseAudioClip);
  c.Op(LevelStart::EVENT_STARTED, &Follower::LevelStartEventStarted);
  c.Op(Player::EVENT_LEVEL_FINISH, &Follower::PlayerEventLevelFinish);
  c.Op(Player::EVENT_NO_ENERGY, &Follower::PlayerEventNoEnergy);
  c.Op(Player::EVENT_TRIGGERING, &Follower::PlayerEventTriggering);
  c.Op(Sucker::EVENT_DISABLED, &Follower::SuckerEventDisabled);
  c.Op(Wind::EVENT_DISABLED, &Follower::WindEventDisabled);
  c.Op("TransporterEventTransportedToPause", &Follower::TransporterEventTransportedToPause);
  c.Op(Speeder::EVENT_TIMEOUT, &Follower::SpeederEventTimeout);
  c.Op(Speeder::EVENT_DISABLED, &Follower::SpeederEventDisabled);
  c.Op("ReleaseFollowerFromTarget", &Follower::ReleaseFollowerFromTarget);
  c.Op("PlayReleaseSound", &Follower::PlayReleaseSound);
}
GLOW_COMPONENT(Follower)

void Follower::Start() {
  for (const char* e : kFollowerEvents) EventHandler::AddEventListener(e, this);
  EventHandler::DispatchEvent(EVENT_ALIVE, std::make_shared<Boolean>(true));
  glow::Scene* scene = object()->scene();
  if (glow::SceneObject* p = scene->FindWithTag("Player")) player = p->GetComponent<Player>();
  if (glow::SceneObject* end = scene->FindWithTag("LevelEnd")) levelEnd = end->GetComponent<LevelEnd>();
  glow::Random& random = glow::GetRandom();
  // Starts the wander clock somewhere between 0 and about 0.14985 s, just under the interval, so
  // followers created together do not all choose a direction in the same step.
  lastRandomTime = random.Range(0.0f, kCheckInterval * 0.999f);
  // The editor's target is where the follower starts, and heading there is a change like any
  // other: it is announced, so that a follower placed on the creature is counted on it.
  glow::SceneObject* start = target.get();
  // Cleared first because SetTarget returns early when the new target equals the current one.
  target = nullptr;
  SetTarget(start ? start : object());
  if (followerSpriteRenderer) {
    startSortingLayer = followerSpriteRenderer->sortingLayer.index;
    startSortingLayerOrder = followerSpriteRenderer->sortingOrder;
  }
  // Taken before HandleSpeed begins to overwrite speed; the speeder's factor, the recovery ramp
  // and the hum's pitch are all measured against it.
  startSpeed = speed;
  speedLerp = LerpFloat();
  ResetGlowColor();
  if (HasSucker()) SetGlowColor(kSuckerGlow);  // placed in a sucker's hold, it looks held
  SetupAudioSources();
  rigigbody = GetComponent<glow::Body>();
  // The random first delay spreads the ray casts of a crowd over different steps.
  InvokeRepeating([this] { CheckPathToTarget(); }, random.Range(0.0f, 0.499f), kCheckInterval);
  StartRoutine(CheckHelpLoop());
  EventHandler::AddEventListener(LevelStart::EVENT_STARTED, this);
}

// The speed is updated before the steering that multiplies by it. DisableAtEnd comes last because
// it may deactivate the object. Wander and speed run even while the follower still waits to be
// seen.
void Follower::FixedUpdate() {
  CalcRandomMovement();
  HandleSpeed();
  if (CheckFirstTimeSeen()) {
    MoveAndRotate();
    UpdateIdeAudioSource();
  }
  DisableAtEnd();
}

void Follower::LevelStartEventStarted(const Boolean* started) {
  if (started) levelStarted = started->val;
}

// Nothing sets this back. Until it is set, HasLevelEndWind stays false even if the goal's wind is
// already the target.
void Follower::PlayerEventLevelFinish(const Boolean*) { levelEnded = true; }

void Follower::PlayerEventNoEnergy(const Boolean* noEnergy) {
  if (noEnergy && noEnergy->val && TargetIsPlayer()) ReleaseFollowerFromTarget();
}

void Follower::PlayerEventTriggering(const Boolean* triggering) {
  if (triggering && triggering->val && TargetIsPlayer()) ReleaseFollowerFromTarget();
}

void Follower::SuckerEventDisabled(Sucker* sucker) {
  if (sucker && target.get() == sucker->object()) ReleaseFollowerFromTarget();
}

// A wind is followed through the object its GetTarget returns, not through its own object, so that
// is what must be compared.
void Follower::WindEventDisabled(Wind* wind) {
  if (wind && wind->GetTarget() && target.get() == wind->GetTarget()) ReleaseFollowerFromTarget();
}

void Follower::TransporterEventTransportedToPause(glow::SceneObject* transported) {
  if (transported == object()) ReleaseFollowerFromTarget();
}

// The speeder stays set after its timeout, so a changed physics layer lasts until ClearSpeeder.
void Follower::SpeederEventTimeout(glow::SceneObject* follower) {
  if (follower != object() || !speeder) return;
  if (speeder->GetDisableCollisionLogicAfterTime()) SetCollidingLayerJustFollower();
  if (speeder->GetReleaseFromTargetAfterTime()) ReleaseFollowerFromTarget();
}

void Follower::SpeederEventDisabled(Speeder* disabled) {
  if (disabled && disabled == speeder.get()) ClearSpeeder();
}

// ---- Targets ---------------------------------------------------------------------------

bool Follower::SetTarget(glow::SceneObject* next) {
  if (!next) next = object();  // no target at all means free
  // False tells the caller that nothing changed, so it skips the glow, sorting and voice of a
  // capture.
  if (next == target.get()) return false;
  const double now = glow::GetTime().time;
  // Stops a follower flickering between two captors. After a switch at 10.000 s, another at 10.020
  // is refused and one at 10.030 passes. A release also stamps the time, so it briefly holds back
  // the next capture. At time 0 the guard is off, so a contact can still override the starting
  // target.
  if (next != object() && now - lastSwitchedTargetTime <= kSwitchGuard && now != 0) return false;
  // Sent while target still holds the old value; the matching event follows once the new one is in
  // place. On the first call from Start there is no old target, so this goes out without an
  // argument.
  Announce(EVENT_TARGET_CHANGED_FROM, target.get());
  target = next;
  lastSwitchedTargetTime = now;
  Announce(EVENT_TARGET_CHANGED_TO, next);
  return true;
}

void Follower::Announce(const std::string& event, glow::SceneObject* about) {
  if (about) EventHandler::DispatchEvent(event, about);
  else EventHandler::DispatchEvent(event);
}

// With no target the follower's own position is the goal, so the distance is zero and just the
// wander moves it.
glow::SceneObject* Follower::GetTarget() const { return target ? target.get() : object(); }

bool Follower::HasTarget() const { return target && target.get() != object(); }

bool Follower::HasSucker() const { return target && target->CompareTag("Sucker"); }

bool Follower::HasWind() const { return target && target->CompareTag("Wind"); }

bool Follower::HasLevelEndWind() const { return levelEnded && target && target->CompareTag("LevelEndWind"); }

bool Follower::TargetIsPlayer() const { return player && target && target.get() == player->object(); }

void Follower::ReleaseFollowerFromTarget() {
  // Must be asked before SetTarget forgets the player. The routine waits up to 0.149 s and then
  // plays only if the follower is still free.
  if (TargetIsPlayer()) StartRoutine(PlayReleaseSound());
  SetTarget(object());
  ResetGlowColor();
  ResetSortingLayer();
}

// ---- Captures --------------------------------------------------------------------------

void Follower::OnTriggerEnter(const glow::Contact& contact) {
  touching.Enter(contact.otherObject);
  HandleCollisionEnter(contact.otherObject);
}

// Repeating the attempt during contact gives a capture another chance after the switch guard, an
// obstacle or an inactive sucker refused it.
void Follower::OnTriggerStay(const glow::Contact& contact) { HandleCollisionEnter(contact.otherObject); }

void Follower::OnTriggerExit(const glow::Contact& contact) {
  // The follower's body and light both touch a zone; it has left only when neither does.
  if (touching.Exit(contact.otherObject)) HandleCollisionExit(contact.otherObject);
}

void Follower::OnCollisionEnter(const glow::Contact& contact) { HandleCollisionEnter(contact.otherObject); }

// The order of the tests ranks the captors. Once the level has ended, the goal's wind holds
// against everything. A wind yields to suckers, a sucker yields only to the goal's wind, and the
// player's light yields to all three. Speeders act beside any of these except the goal's wind
// after the end.
void Follower::HandleCollisionEnter(glow::SceneObject* other) {
  if (!other || HasLevelEndWind()) return;
  const bool isSpeeder = other->CompareTag("Speeder"), isSucker = other->CompareTag("Sucker");
  if (HasWind() && !isSpeeder && !isSucker) return;
  if (isSpeeder) {
    SetSpeeder(other->GetComponentInParent<Speeder>());
    return;
  }
  const glow::Vec3 here = transform().position();
  // A capture that would not change the target casts no ray: it would fail anyway.
  if (!HasSucker() && isSucker) {
    Sucker* sucker = other->GetComponent<Sucker>();
    if (!sucker || !sucker->IsActive()) return;
    // Solid objects tagged World or Obstacle block a sucker's pull; winds need no such clear line.
    if (RayCastCheckForObstacle(other->transform().position() - here, false)) return;
    if (!SetTarget(other)) return;
    // The follower may come from a wind, whose sorting layer it must drop.
    ResetSortingLayer();
    SetGlowColor(kSuckerGlow);
    PlaySurprizedSound();
  } else if (!HasSucker() && !HasWind() && other->CompareTag("Wind")) {
    Wind* wind = other->GetComponentInParent<Wind>();
    if (!wind || !wind->GetTarget() || !SetTarget(wind->GetTarget())) return;
    SetGlowColor(kWindGlow);
    SetSortingLayerName(wind->GetSortingLayerName());
    SetSortingLayerOrder(wind->GetSortingLayerOrder() + 1);
    PlayHeSound();
  } else if (HasSucker() || (!other->CompareTag("PlayerLightGlow") && !other->CompareTag("Player"))) {
    if (!other->CompareTag("LevelEndWind") || !SetTarget(other)) return;
    ResetGlowColor();
    if (levelEnd) {
      SetSortingLayerName(levelEnd->getLevelEndSortingLayerName());
      // SetSortingLayerOrder gives the glow this order and the sprite one more: with the turbine
      // at 10 they get 8 and 9.
      SetSortingLayerOrder(levelEnd->getTurbineSpriteSortingOrder() - 2);  // behind the turbine
    }
    PlayHeSound();
  } else {
    // The contact may be with the light's glow, but the ray and the target use the player's own
    // object.
    if (!player || player->GetEnergy() <= 0 || TargetIsPlayer()) return;
    if (RayCastCheckForObstacle(player->transform().position() - here, false)) return;
    if (!SetTarget(player->object())) return;
    SetGlowColor(kPlayerGlow);
    PlayOhSound();
  }
  // Reached only after an accepted capture, since refusals and speeders return earlier.
  if (helpAnimator) helpAnimator->SetTrigger("nohelp");
}

// Leaving the player's light releases nothing here; that bond ends through the path check, the
// player's events or another captor.
void Follower::HandleCollisionExit(glow::SceneObject* other) {
  if (!other) return;
  if (other->CompareTag("Wind")) {
    Wind* wind = other->GetComponentInParent<Wind>();
    if (wind && wind->GetTarget() && wind->GetTarget() == target.get()) ReleaseFollowerFromTarget();
  } else if (other->CompareTag("Speeder")) {
    ClearSpeeder();
  } else if (other->CompareTag("Sucker")) {
    if (other == target.get()) ReleaseFollowerFromTarget();
  }
}

// ---- Speeders --------------------------------------------------------------------------

void Follower::SetSpeeder(Speeder* s) {
  // Trigger stays call this repeatedly, so the first speeder keeps its hold and later calls do
  // nothing.
  if (speeder || !s) return;
  // Set before the release below, because ResetSortingLayer then sees the speeder and keeps its
  // drawing order.
  speeder = s;
  if (s->GetDisableCollisionLogic()) SetCollidingLayerJustFollower();
  if (s->HasSprite()) {
    SetSortingLayerName(s->GetSortingLayerName());
    SetSortingLayerOrder(s->GetSortingLayerOrder() + 1);
  }
  if (s->GetReleaseFromTarget()) ReleaseFollowerFromTarget();
}

void Follower::ClearSpeeder() {
  if (!speeder) return;
  // Must be empty before ResetSortingLayer, which would otherwise apply the speeder's layer again.
  // HandleSpeed then ramps back to startSpeed.
  speeder = nullptr;
  ResetCollidingLayer();
  ResetSortingLayer();
}

// Mirrors the registrations in Start, including the level start event, which is not in the list.
void Follower::StopListening() {
  for (const char* e : kFollowerEvents) EventHandler::RemoveEventListener(e, this);
  EventHandler::RemoveEventListener(LevelStart::EVENT_STARTED, this);
}
