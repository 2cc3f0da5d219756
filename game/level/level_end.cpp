/*
 * Runs the goal from events and a timer. Energy events set isTriggerable and the follower count
 * sets hasEnoughFollower; IsActive needs both, and together with the creature's light it chooses
 * the button's colour. The finish event starts the wind and sets isFinishing, after which
 * WaitToFinish, called from Update, goes through wind, closing and closed and dispatches
 * EVENT_FINISHED at the end. The colour blend runs beside this in every state.
 */
#include "game/level/level_end.h"

#include "engine/physics/contact.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/field_checks.h"
#include "game/core/event_handler.h"
#include "game/level/level.h"
#include "game/level/player.h"

void LevelEnd::Describe(glow::ClassBuilder<LevelEnd>& c) {
  c.NeedsInScene<Level>();
  c.Field("followerNeededToActivate", &LevelEnd::followerNeededToActivate, glow::AtLeast(0));
  c.Field("waitToFinish", &LevelEnd::waitToFinish, glow::AtLeast(0));
  c.Field("inactiveColor", &LevelEnd::inactiveColor);
  c.Field("activeColor", &LevelEnd::activeColor);
  c.Field("lights", &LevelEnd::lights);
  c.Field("buttonTopSpriteRenderer", &LevelEnd::buttonTopSpriteRenderer);
  c.Field("turbineTopSpriteRenderer", &LevelEnd::turbineTopSpriteRenderer);
  c.Field("levelendGroundSpriteRenderer", &LevelEnd::levelendGroundSpriteRenderer);
  c.Field("schildTextA", &LevelEnd::schildTextA);
  c.Field("schildTextB", &LevelEnd::schildTextB);
  c.Field("windAnimator", &LevelEnd::windAnimator);
  c.Field("turbineAnimator", &LevelEnd::turbineAnimator);
  c.Field("windParticle", &LevelEnd::windParticle);
  c.Field("idleInactiveClip", &LevelEnd::idleInactiveClip);
  c.Field("idleActiveClip", &LevelEnd::idleActiveClip);
  c.Field("idleAudioSource", &LevelEnd::idleAudioSource);
  c.Field("effectAudioSource", &LevelEnd::effectAudioSource);
  c.Op(Player::EVENT_CHARGING, &LevelEnd::PlayerEventCharging);
  c.Op(Player::EVENT_NO_ENERGY, &LevelEnd::PlayerEventNoEnergy);
  c.Op(Player::EVENT_LEVEL_FINISH, &LevelEnd::PlayerEventLevelFinish);
  c.Op(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, &LevelEnd::LevelEventFollowerOnPlayerChanged);
  c.Op("StartWind", &LevelEnd::StartWind);
  c.Op("PlayInactiveIdleSound", &LevelEnd::PlayInactiveIdleSound);
  c.Op("StopIdleSound", &LevelEnd::StopIdleSound);
  c.Op("PlayActiveIdleSound", &LevelEnd::PlayActiveIdleSound);
  c.Op("PlayEffectSound", &LevelEnd::PlayEffectSound);
}
GLOW_COMPONENT(LevelEnd)

void LevelEnd::Start() {
  // Gives the blend its start and target before the first Update, so HandleColor does not work
  // from unset colours.
  GoToTriggerableColor(false);
  const std::string needed = std::to_string(followerNeededToActivate);
  if (schildTextA) schildTextA->text = needed;
  if (schildTextB) schildTextB->text = needed;
  if (lights) lights->Activate(false);
  EventHandler::AddEventListener(Player::EVENT_LEVEL_FINISH, this);
  EventHandler::AddEventListener(Player::EVENT_NO_ENERGY, this);
  EventHandler::AddEventListener(Player::EVENT_CHARGING, this);
  EventHandler::AddEventListener(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, this);
  PlayInactiveIdleSound();
}

void LevelEnd::Update() {
  WaitToFinish();
  HandleColor();
}

void LevelEnd::PlayerEventCharging(const Boolean* charging) {
  // Only true counts: the end of charging does not take the energy away, PlayerEventNoEnergy does.
  if (charging && charging->val) isTriggerable = true;
}

void LevelEnd::PlayerEventNoEnergy(const Boolean*) {
  isTriggerable = false;
  GoToTriggerableColor(false);
}

void LevelEnd::PlayerEventLevelFinish(const Boolean*) {
  hasEnoughFollower = false;  // no second finish on a goal already blowing
  isFinishing = true;
  StartWind(true);
  PlayEffectSound();
  PlayActiveIdleSound();
}

void LevelEnd::LevelEventFollowerOnPlayerChanged(const Integer* count) {
  if (!count) return;
  // The count is the whole number of followers on the creature. With 3 needed, before the finish,
  // 3 sets the flag and 2 clears it.
  if (count->val >= followerNeededToActivate) hasEnoughFollower = true;
  else if (!isFinishing) hasEnoughFollower = false;
}

void LevelEnd::WaitToFinish() {
  if (isClosed || !isFinishing) return;
  // With waitToFinish at 4, the wind blows until waitTime reaches 4; the timer then goes back to 2
  // and needs 2 more seconds to reach 4 again, which ends the closing. With 0, closing starts on
  // the first frame and ends on the next.
  if (waitTime >= static_cast<float>(waitToFinish)) {
    if (isClosing) {
      // Set before the dispatch, so the early return above holds from here on and the event goes
      // out once.
      isClosed = true;
      EventHandler::DispatchEvent(EVENT_FINISHED, std::make_shared<Boolean>(true));
    } else {
      StartWind(false);
      isClosing = true;
      // Starting halfway lets the same threshold serve both phases, the closing taking half as
      // long as the wind.
      waitTime = static_cast<float>(waitToFinish) * 0.5f;
      PlayEffectSound();
      StopIdleSound();
    }
  }
  waitTime += glow::GetTime().deltaTime;
}

// Switches animators, particles and lamps together, so the wind's parts cannot get out of step; a
// part not set in the scene is left out.
void LevelEnd::StartWind(bool on) {
  if (windAnimator) windAnimator->SetBool("startWind", on);
  if (turbineAnimator) turbineAnimator->SetBool("startWind", on);
  if (windParticle) {
    if (on) windParticle->Play();
    else windParticle->Stop();
  }
  if (lights) lights->Activate(on);
}

void LevelEnd::GoToTriggerableColor(bool lightPresent) {
  // The light alone is not enough: without energy or followers the button keeps the inactive
  // colour even while lit.
  targetColor = lightPresent && IsActive() ? activeColor : inactiveColor;
  // Blends from the colour now on screen, so a change of target in the middle of a blend causes no
  // jump.
  if (buttonTopSpriteRenderer) currentColor = buttonTopSpriteRenderer->color;
  colorTimeLerp = LerpFloat("reset", 0, 1, 0, 0.25f);
}

void LevelEnd::HandleColor() {
  if (!buttonTopSpriteRenderer) return;
  // The clamp keeps the colour between its two ends. At 0.5, white (1, 1, 1) towards green (0, 1,
  // 0) gives (0.5, 1, 0.5).
  float t = glow::Clamp01(colorTimeLerp.GetLerpValue());
  buttonTopSpriteRenderer->color = glow::Lerp(currentColor, targetColor, t);
}

int LevelEnd::getButtonSpriteSortingOrder() const {
  return buttonTopSpriteRenderer ? buttonTopSpriteRenderer->sortingOrder : 0;
}

int LevelEnd::getTurbineSpriteSortingOrder() const {
  return turbineTopSpriteRenderer ? turbineTopSpriteRenderer->sortingOrder : 0;
}

std::string LevelEnd::getLevelEndSortingLayerName() const {
  // Without a ground sprite the name of a default-built layer is returned, so callers need no null
  // test of their own.
  return levelendGroundSpriteRenderer ? levelendGroundSpriteRenderer->sortingLayer.name() : glow::SortingLayer().name();
}

void LevelEnd::PlayIdle(const glow::AudioClipRef& clip) {
  if (!idleAudioSource) return;
  // One source serves both idle clips, so the old one is stopped before the new one takes its
  // place.
  idleAudioSource->Stop();
  idleAudioSource->clip = clip;
  idleAudioSource->Play();
}

void LevelEnd::PlayInactiveIdleSound() { PlayIdle(idleInactiveClip); }
void LevelEnd::PlayActiveIdleSound() { PlayIdle(idleActiveClip); }

void LevelEnd::StopIdleSound() {
  if (idleAudioSource) idleAudioSource->Stop();
}

void LevelEnd::PlayEffectSound() {
  if (!effectAudioSource) return;
  // Played at the finish and again on closing; stopping first makes the second start from the
  // beginning even if the first still sounds.
  effectAudioSource->Stop();
  effectAudioSource->Play();
}

void LevelEnd::OnTriggerStay(const glow::Contact& contact) {
  // Reacting to staying, not just entering, reads IsActive again while the light rests here, so
  // the button can turn when the last needed follower arrives.
  if (contact.otherObject->CompareTag("PlayerLightGlow")) GoToTriggerableColor(true);
}

void LevelEnd::OnTriggerExit(const glow::Contact& contact) {
  if (contact.otherObject->CompareTag("PlayerLightGlow")) GoToTriggerableColor(false);
}
