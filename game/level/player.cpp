/*
 * Ties the creature to its scene, its events and its physics contacts, and fixes the order in
 * which its steps run. Contacts only record which station, trigger or goal it is inside; Update
 * then reads the input and decides whether to charge, push, release or finish. FixedUpdate turns
 * the resulting hold and target into movement. Both wait for the start event to set levelStarted,
 * and until then only the first-seen check runs.
 */
#include "game/level/player.h"

#include <memory>

#include "engine/physics/contact.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/camera/camera_focus_point.h"
#include "game/core/event_handler.h"
#include "game/level/level.h"
#include "game/level/level_end.h"
#include "game/level/level_start.h"
#include "game/level/loader.h"
#include "game/level/trigger.h"

void Player::Describe(glow::ClassBuilder<Player>& c) {
  c.NeedsInScene<Level>();
  c.Field("energyFalloffTime", &Player::energyFalloffTime, glow::AtLeast(0));
  c.Field("energyHintPercent", &Player::energyHintPercent, glow::AtLeast(0));
  c.Field("lightRadius", &Player::lightRadius, glow::AtLeast(0));
  c.Field("noEnergyTintColor", &Player::noEnergyTintColor);
  c.Field("speed", &Player::speed);
  c.Field("inputScreenSize", &Player::inputScreenSize);
  c.Field("thickness", &Player::thickness, glow::AtLeast(0));
  c.Field("playerHintAnimator", &Player::playerHintAnimator);
  c.Field("playerGlowAnimator", &Player::playerGlowAnimator);
  c.Field("playerSpriteAnimator", &Player::playerSpriteAnimator);
  c.Field("playerSpriteRenderer", &Player::playerSpriteRenderer);
  c.Field("playerSpriteGlow", &Player::playerSpriteGlow);
  c.Field("playerSpriteGlowRenderer", &Player::playerSpriteGlowRenderer);
  c.Field("playerLightCollider", &Player::playerLightCollider);
  c.Field("playerCollider", &Player::playerCollider);
  c.Field("audioEffectSource", &Player::audioEffectSource);
  c.Field("audioOverlaySource", &Player::audioOverlaySource);
  c.Field("audioIdleSource", &Player::audioIdleSource);
  c.Field("audioIdleFlyClip", &Player::audioIdleFlyClip);
  c.Field("audioIdleNoEnergyFlyClip", &Player::audioIdleNoEnergyFlyClip);
  c.Field("audioIdleStandClip", &Player::audioIdleStandClip);
  c.Field("audioNoEnergyClip", &Player::audioNoEnergyClip);
  c.Field("audioEnergyWarningClip", &Player::audioEnergyWarningClip);
  c.Field("audioEnergyFullClip", &Player::audioEnergyFullClip);
  c.Field("audioTriggeringClip", &Player::audioTriggeringClip);
  c.Field("audioHitTriggerClip", &Player::audioHitTriggerClip);
  c.Field("audioHitEndClip", &Player::audioHitEndClip);
  c.Field("audioFromTriggerClip", &Player::audioFromTriggerClip);
  c.Field("rigid2D", &Player::rigid2D);
  // Start registers for events with just a name and this component, so each event it listens for
  // needs an operation of the same name here.
  c.Op(LevelStart::EVENT_STARTED, &Player::LevelStartEventStarted);
  c.Op(Level::EVENT_TIME_OUT, &Player::LevelEventTimeOut);
  c.Op(CameraFocusPoint::EVENT_RESET_FOCUS, &Player::CameraFocusPointEventResetFocus);
  c.Op(CameraFocusPoint::EVENT_FOCUS, &Player::CameraFocusPointEventFocus);
}
GLOW_COMPONENT(Player)

void Player::Start() {
  energyLerp = LerpFloat();
  moveToTargetLerp = LerpFloat();
  // MoveToTarget and SetPlayerScale overwrite the live depth and scale, so the originals are kept
  // to compute from.
  startPlayerScale = transform().localScale();
  startPosition = transform().position();
  SetupLight();
  EventHandler::AddEventListener(LevelStart::EVENT_STARTED, this);
  EventHandler::AddEventListener(Level::EVENT_TIME_OUT, this);
  EventHandler::AddEventListener(CameraFocusPoint::EVENT_RESET_FOCUS, this);
  EventHandler::AddEventListener(CameraFocusPoint::EVENT_FOCUS, this);
  cam = glow::Camera::main();
  // Measured now as well, so a press in the first quarter second already steers properly;
  // the later passes pick up a screen that settles late.
  CalcViewport();
  StartRoutine(WaitForCameraAspect());
  // Follows turns and resizes of the screen within a second.
  InvokeRepeating([this] { CalcViewport(); }, 1.0f, 1.0f);
}

void Player::SetupLight() {
  const float r = playerCollider ? playerCollider->radius : 0;
  startGlowScaleOffset = {r + 0.1f, r + 0.1f, 0};
  // Splits the light into a fixed part and a part that grows with energy. With a body radius of
  // 0.5 and lightRadius 4 the offset is 0.6 and the growth 3.4, which add up to 4 again at full
  // energy.
  startGlowScale = {lightRadius - (r + 0.1f), lightRadius - (r + 0.1f), 0};
  if (playerSpriteGlow) playerSpriteGlow->transform().SetLocalScale({lightRadius, lightRadius, 0});
  if (playerLightCollider) playerLightCollider->radius = lightRadius;
}

glow::Routine Player::WaitForCameraAspect() {
  co_await glow::Wait(0.25f);
  CalcViewport();
}

// A null payload counts as not started. When started, the hold is taken over without the
// kGrabRadius test that CheckInput applies to a press.
void Player::LevelStartEventStarted(const Boolean* started) {
  const bool b = started && started->val;
  AnimatePlayer(PLAYER_FLY_IDLE);
  PlayIdleFlySound();
  levelStarted = b;
  // The tap on the pad that starts the level already holds the creature.
  hasInput = b;
  // Decides how the hold ends: with a finger CheckInput also watches the touches, otherwise only
  // pointerUp releases it.
  hasTouch = b && glow::GetInput().touchCount() > 0;
  PlayReleaseTriggerSound();
  // CheckFirstTimeSeen may have switched the full glow on before the start.
  ShowGlowFull(false);
}

void Player::LevelEventTimeOut(const Boolean*) {
  isTimeOut = true;
  hasInput = false;
}

void Player::CameraFocusPointEventResetFocus() { playable = true; }

// The hold is dropped and the reset handler restores only playable, so the user has to press near
// the creature again to steer it.
void Player::CameraFocusPointEventFocus(CameraFocusPoint*) {
  hasInput = false;
  playable = false;
}

void Player::Update() {
  if (!playable || !levelStarted || isTimeOut) return;
  // Input comes first so that the steps below act on this frame's hold or release. HandleEnergy
  // runs before HandleHint, which reads the ramp's id and the energy it has just set.
  CheckInput();
  ToggleCharging();
  PushTrigger();
  ReleaseTrigger();
  HandleEnergy();
  HandleHint();
  FinishLevel();
}

void Player::FixedUpdate() {
  if (!levelStarted) {
    StartRoutine(CheckFirstTimeSeen());
    return;
  }
  // Movement goes on during a focus and after a time-out: without input it only follows
  // the target.
  MoveToTarget();
  Move();
  Rotate();
  UpdateIdeAudioSources();
}

// FixedUpdate starts this on every step before the level starts. hasBeenSeen is set before the
// wait, so later runs end at the first test and the event goes out once.
glow::Routine Player::CheckFirstTimeSeen() {
  if (hasBeenSeen || !playerSpriteRenderer || !playerSpriteRenderer->isVisible()) co_return;
  hasBeenSeen = true;
  co_await glow::Wait(0.5f);
  // The level can start during the half second; the full glow would then come on again after the
  // start handler had cleared it.
  if (levelStarted) co_return;
  ShowGlowFull(true);
  PlayEnergyFullSound();
  EventHandler::DispatchEvent(EVENT_FIRST_TIME_SEEN, std::make_shared<Boolean>(true));
}

void Player::SetTarget(glow::Component* behaviour) {
  if (behaviour) SetTarget(behaviour->object());
}

// The first target wins: another is ignored until the first is cleared. The goal, trigger and
// station setters below keep the same rule, so overlapping volumes do not replace each other.
void Player::SetTarget(glow::SceneObject* object) {
  if (!target) target = object;
}

void Player::UnsetTarget(glow::Component* behaviour) {
  if (behaviour) UnsetTarget(behaviour->object());
}

// Clears the target only when the caller names the one being held, so a call for another object
// changes nothing.
void Player::UnsetTarget(glow::SceneObject* object) {
  if (object && target.get() == object) target = nullptr;
}

// Being inside the goal is not enough, it must be active as well. FinishLevel asks on each frame,
// so a goal that opens around a waiting creature counts from then on.
bool Player::HasLevelEnd() const { return levelEnd && levelEnd->IsActive(); }

void Player::SetLevelEnd(LevelEnd* end) {
  if (!levelEnd) levelEnd = end;
}

void Player::UnsetLevelEnd(LevelEnd* end) {
  if (end && levelEnd.get() == end) levelEnd = nullptr;
}

bool Player::HasTrigger() const { return trigger && trigger->IsTriggerable(); }

void Player::SetTrigger(Trigger* t) {
  if (!trigger) trigger = t;
}

void Player::UnsetTrigger(Trigger* t) {
  // Resting on a pushed trigger switches the creature's volumes off, which ends their
  // contacts; the trigger must stay known so that the creature can be released from it.
  if (isTriggering) return;
  if (t && trigger.get() == t) trigger = nullptr;
}

void Player::SetLoader(Loader* l) {
  if (!loader) loader = l;
}

void Player::UnsetLoader(Loader* l) {
  if (l && loader.get() == l) loader = nullptr;
}

// The tag picks the component to look up. Nothing is charged, pushed or finished here, because
// that waits until the user lets go.
void Player::OnTriggerEnter(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  if (other->CompareTag("Loader")) SetLoader(other->GetComponent<Loader>());
  else if (other->CompareTag("Trigger")) SetTrigger(other->GetComponent<Trigger>());
  else if (other->CompareTag("LevelEnd")) SetLevelEnd(other->GetComponent<LevelEnd>());
}

void Player::OnTriggerExit(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  if (other->CompareTag("Loader")) UnsetLoader(other->GetComponent<Loader>());
  else if (other->CompareTag("Trigger")) UnsetTrigger(other->GetComponent<Trigger>());
  else if (other->CompareTag("LevelEnd")) UnsetLevelEnd(other->GetComponent<LevelEnd>());
}
