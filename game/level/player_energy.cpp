// The creature's light as its energy, charging at stations, pushing triggers and finishing
// the level on the goal.
#include <memory>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/core/event_handler.h"
#include "game/level/level_end.h"
#include "game/level/loader.h"
#include "game/level/player.h"
#include "game/level/trigger.h"

namespace {
// Undoes noEnergyTintColor when charging starts and when the level is finished.
const glow::Color kOpaqueWhite{1, 1, 1, 1};
}  // namespace

void Player::SetVolumesEnabled(bool on) {
  if (playerCollider) playerCollider->SetEnabled(on);
  if (playerLightCollider) playerLightCollider->SetEnabled(on);
}

void Player::SetLightShown(bool on) {
  if (playerSpriteGlowRenderer) playerSpriteGlowRenderer->SetEnabled(on);
}

// Charging begins when the user lets go inside a loadable station and ends when they take hold
// again. isCharging keeps the start branch from running on each frame in between. IsLoadable is
// asked only at the beginning, so a station that goes dark does not end the charge here.
void Player::ToggleCharging() {
  if (!hasInput) {
    if (!isCharging && HasLoader() && loader->IsLoadable()) {
      isCharging = true;
      AnimatePlayer(PLAYER_STAND_IDLE);
      SetTarget(loader.get());
      loader->SetIsCharging(true);
      // A creature without energy gets its light back at once.
      if (playerCollider) playerCollider->SetEnabled(true);
      SetLightShown(true);
      if (playerSpriteRenderer) playerSpriteRenderer->color = kOpaqueWhite;
      if (playerLightCollider) playerLightCollider->SetEnabled(true);
      PlayTriggeringSound();
      EventHandler::DispatchEvent(EVENT_CHARGING, std::make_shared<Boolean>(true));
    }
    return;
  }
  if (isCharging && HasLoader()) {
    isCharging = false;
    AnimatePlayer(PLAYER_FLY_IDLE);
    PlayIdleFlySound();
    UnsetTarget(loader.get());
    loader->SetIsCharging(false);
    SetVolumesEnabled(true);
    PlayTriggeringSound();
    PlayReleaseTriggerSound();
    EventHandler::DispatchEvent(EVENT_CHARGING, std::make_shared<Boolean>(false));
  }
}

void Player::PushTrigger() {
  if (hasInput || isTriggering || !HasTrigger()) return;
  // Must be set before the volumes go off below. Otherwise the contacts ending would make
  // UnsetTrigger forget the trigger that ReleaseTrigger needs.
  isTriggering = true;
  SetTarget(trigger.get());
  trigger->ToggleActive();
  SetVolumesEnabled(false);
  PlayTriggeringSound();
  AnimatePlayer(PLAYER_STAND_IDLE);
  // Shrinks the glow to its no-energy size while energy keeps its value. HandleEnergy pauses while
  // isTriggering is set, so nothing rescales the glow until the first ScaleGlow after the release.
  if (playerSpriteGlow) playerSpriteGlow->transform().SetLocalScale(startGlowScaleOffset);
  EventHandler::DispatchEvent(EVENT_TRIGGERING, std::make_shared<Boolean>(true));
}

void Player::ReleaseTrigger() {
  // Until the trigger is releasable the creature stays on it even while held, because its target
  // remains set and Move prefers the target to the finger.
  if (!hasInput || !isTriggering || !trigger || !trigger->IsReleaseable()) return;
  PlayReleaseTriggerSound();
  AnimatePlayer(PLAYER_FLY_IDLE);
  PlayIdleFlySound();
  isTriggering = false;
  trigger->Released();
  // Compares the target with the trigger, so it has to run before trigger is emptied; otherwise
  // the target would stay set and keep pulling the creature back.
  UnsetTarget(trigger.get());
  // Forget it: the trigger may have moved away while the volumes were off. If the creature
  // is still inside, the volumes switched back on report it again.
  trigger = nullptr;
  SetVolumesEnabled(true);
}

void Player::HandleEnergy() {
  // Energy stands still on a pushed trigger and after the finish.
  if (isTriggering || isLevelEnded) return;
  if (isCharging) {
    const float loadingTime = loader ? loader->GetEnergyLoadingTime() : Loader::kLoadingTime;
    // Both ramps span the whole range from 0 to 1 and are also given the current energy, so
    // switching between draining and filling carries on from the light that is left.
    energyLerp.ResetToggle("up", 0, 1, energy, loadingTime);
  } else {
    energyLerp.ResetToggle("down", 1, 0, energy, energyFalloffTime);
  }
  energy = energyLerp.GetLerpValue();
  ScaleGlow();
  // The id tells the two ends apart: an empty light after "down", a full one after "up".
  if (energyLerp.IsDoneToggle()) {
    if (energyLerp.GetId() == "down") NoEnergy();
    else EventHandler::DispatchEvent(EVENT_ENERGY_FULL, std::make_shared<Boolean>(true));
  }
}

// With an offset of 0.6 and a growth of 3.4, half energy gives 3.4 * 0.5 + 0.6 = 2.3. The volume's
// radius takes the same number as the sprite's scale, so the light's reach follows the glow.
void Player::ScaleGlow() {
  const glow::Vec3 scale{startGlowScale.x * energy + startGlowScaleOffset.x,
                         startGlowScale.y * energy + startGlowScaleOffset.y, startGlowScale.z};
  if (playerSpriteGlow) playerSpriteGlow->transform().SetLocalScale(scale);
  if (playerLightCollider) playerLightCollider->radius = scale.x;
}

void Player::NoEnergy() {
  if (isCharging) return;
  PlayNoEnergySound();
  PlayIdleNoEnergySound();
  AnimatePlayer(PLAYER_FLY_NO_ENERGY);
  // Only the light volume goes off. The body's own volume stays on, so the creature can still
  // enter a station and recharge.
  if (playerLightCollider) playerLightCollider->SetEnabled(false);
  SetLightShown(false);
  if (playerSpriteRenderer) playerSpriteRenderer->color = noEnergyTintColor;
  EventHandler::DispatchEvent(EVENT_NO_ENERGY, std::make_shared<Boolean>(true));
}

// Each branch returns when its hint is already showing, so sounds and animator changes happen on a
// transition and not on every frame. The exact tests against 0 and 1 count on the ramp landing on
// its end values.
void Player::HandleHint() {
  if (isLevelEnded) return;
  const bool draining = energyLerp.GetId() == "down";
  const bool filling = energyLerp.GetId() == "up";
  if (draining && energy == 0) {
    if (showingHint == HINT_ERROR) return;
    ShowHint(HINT_ERROR);
    StopEnergyWarningSound();
    ShowGlowFlicker(false);
    showingHint = HINT_ERROR;
  } else if (draining && energy > 0.001f && energy < energyHintPercent) {
    if (showingHint == HINT_WARNING) return;
    ShowHint(HINT_WARNING);
    PlayEnergyWarningSound();
    ShowGlowFlicker(true);
    showingHint = HINT_WARNING;
  } else if (!(filling && energy == 1)) {
    if (showingHint == HINT_IDLE) return;
    ShowHint(HINT_IDLE);
    ShowGlowFlicker(false);
    ShowGlowFull(false);
    showingHint = HINT_IDLE;
    StopEnergyWarningSound();
  } else {
    if (showingHint == HINT_OK) return;
    ShowGlowFull(true);
    PlayEnergyFullSound();
    ShowHint(HINT_OK);
    StopEnergyWarningSound();
    showingHint = HINT_OK;
  }
}

void Player::FinishLevel() {
  if (hasInput || isLevelEnded || !HasLevelEnd()) return;
  // HandleHint does nothing once isLevelEnded is set, so a hint still showing has to be cleared
  // here.
  ShowHint(HINT_IDLE);
  isLevelEnded = true;
  SetLightShown(true);
  if (playerSpriteRenderer) playerSpriteRenderer->color = kOpaqueWhite;
  AnimatePlayer(PLAYER_STAND_IDLE);
  SetTarget(levelEnd.get());
  SetVolumesEnabled(false);
  SetSortingLayerName(levelEnd->getLevelEndSortingLayerName());
  // With the button at order 5 the glow gets 6 and the body 7, which puts both after the button.
  SetSortingLayerOrder(levelEnd->getButtonSpriteSortingOrder() + 1);
  PlayTriggeringSound();
  EventHandler::DispatchEvent(EVENT_LEVEL_FINISH, std::make_shared<Boolean>(true));
}

float Player::GetLightRadius() const { return playerLightCollider ? playerLightCollider->radius : 0; }

// Compares centres in the plane and ignores depth, which changes as the creature settles. An
// object exactly at the radius is outside, and without a light volume the radius is 0 and nothing
// matches.
bool Player::CollidedWithPlayer(const glow::SceneObject* other) const {
  if (!other) return false;
  glow::Vec2 d = other->transform().position().xy() - transform().position().xy();
  return d.Length() < GetLightRadius();
}

void Player::ShowGlowFull(bool full) {
  if (playerGlowAnimator) playerGlowAnimator->SetBool("full", full);
}

void Player::ShowGlowFlicker(bool flicker) {
  EventHandler::DispatchEvent(EVENT_ENERGY_FLICKER, std::make_shared<Boolean>(flicker));
  if (playerGlowAnimator) playerGlowAnimator->SetBool("flicker", flicker);
}

void Player::ShowHint(int hint) {
  if (playerHintAnimator) playerHintAnimator->SetInteger("hint", hint);
}

void Player::AnimatePlayer(int animation) {
  if (playerSpriteAnimator) playerSpriteAnimator->SetInteger("animation", animation);
}

void Player::SetSortingLayerName(const std::string& layer) {
  const int index = glow::SortingLayer::IndexOf(layer);
  // An unknown layer name leaves both sprites on the layer they have.
  if (index < 0) return;
  if (playerSpriteRenderer) playerSpriteRenderer->sortingLayer.index = index;
  if (playerSpriteGlowRenderer) playerSpriteGlowRenderer->sortingLayer.index = index;
}

void Player::SetSortingLayerOrder(int order) {
  if (playerSpriteGlowRenderer) playerSpriteGlowRenderer->sortingOrder = order;
  if (playerSpriteRenderer) playerSpriteRenderer->sortingOrder = order + 1;
}
