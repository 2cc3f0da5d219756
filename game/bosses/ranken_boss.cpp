/*
 * Drives the fight from two inputs: the vine switches, which report through Triggerd and
 * UnTriggerd, and the start switch and heart, which arrive as MakeActive. The boss is awake in
 * phases 0, 2 and 4, and goes limp in 1, 3 or 5 when triggerd reaches 0. From 1 and 3 the next
 * vine push calls the camera for a new bout; from 5 a push on the heart leads through 6 and 7 to
 * the exit. Focused plays the scene of the phase the camera finds. Both speeds serve the animator
 * alone.
 */
#include "game/bosses/ranken_boss.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/transform.h"
#include "game/bosses/varied_sound.h"
#include "game/gui/play_clip.h"

void RankenBoss::Describe(glow::ClassBuilder<RankenBoss>& c) {
  c.Field("phase", &RankenBoss::phase);
  c.Field("triggerd", &RankenBoss::triggerd);
  c.Field("focusPoint", &RankenBoss::focusPoint);
  c.Field("animator", &RankenBoss::animator);
  c.Field("herzTrigger", &RankenBoss::herzTrigger);
  c.Field("rankenTrigger", &RankenBoss::rankenTrigger);
  c.Field("exitTrigger", &RankenBoss::exitTrigger);
  c.Field("exitPoint", &RankenBoss::exitPoint);
  c.Field("bein", &RankenBoss::bein);
  c.Field("audioSource", &RankenBoss::audioSource);
  c.Field("activationAudioClip", &RankenBoss::activationAudioClip);
  c.Field("deactivationAudioClip", &RankenBoss::deactivationAudioClip);
  c.Field("musicSource", &RankenBoss::musicSource);
  c.Field("musicClipPre", &RankenBoss::musicClipPre);
  c.Field("musicClip", &RankenBoss::musicClip);
  c.Op("MakeActive", &RankenBoss::MakeActive);
  c.Op("MakeInactive", &RankenBoss::MakeInactive);
  c.Op("Released", &RankenBoss::Released);
  c.Op("Focused", &RankenBoss::Focused);
  c.Op("ReverseMoveRotate", &RankenBoss::ReverseMoveRotate);
  c.Op("PlayMusic", &RankenBoss::PlayMusic);
  c.Op("PlayAudio", &RankenBoss::PlayAudio);
}
GLOW_COMPONENT(RankenBoss)

void RankenBoss::Start() {
  if (animator) animator->SetBool("active", false);
  // Both speeds start at 0.0001; the first bout keeps them and Focused returns to them at the end.
  ShowSpeeds(moveSpeed, rotationSpeed);
}

// The leg turns in the play plane so that it points at what holds the boss.
void RankenBoss::FixedUpdate() {
  const glow::Transform* holder = transform().parent();
  if (!bein || !holder) return;
  glow::Transform& leg = bein->transform();
  const glow::Vec2 d = holder->position().xy() - leg.position().xy();
  // A leg lying exactly on the holder has no direction to face, so it keeps its last rotation.
  if (d.x == 0 && d.y == 0) return;
  leg.SetRotation(glow::FacingAlong(d, -90));
}

void RankenBoss::ShowSpeeds(float move, float rotate) {
  if (!animator) return;
  animator->SetFloat("MoveSpeed", move);
  animator->SetFloat("RotationSpeed", rotate);
}

// Stores the speeds as well as showing them, whereas ShowSpeeds alone changes only what the
// animator sees.
void RankenBoss::SetSpeeds(float move, float rotate) {
  moveSpeed = move;
  rotationSpeed = rotate;
  ShowSpeeds(move, rotate);
}

void RankenBoss::ReverseMoveRotate() { SetSpeeds(-moveSpeed, -rotationSpeed); }

// The zero delay stays on the point. Only the opening focus in MakeActive goes past this method
// and uses the delay the point came with.
void RankenBoss::FocusBoss() {
  if (!focusPoint) return;
  focusPoint->waitTillFocus = 0;
  focusPoint->Focus();
}

// The phase gives the push its meaning: -1 starts the fight, 5 ends it, and in every other phase
// it is a hurt.
void RankenBoss::MakeActive() {
  if (phase == -1) {
    phase = 0;
    if (focusPoint) focusPoint->Focus();
  } else if (phase == 5) {
    phase = 6;
    if (herzTrigger) herzTrigger->Disable();
    FocusBoss();
  } else {
    // A push on the heart hurts the boss and springs one vine back, to be pushed twice.
    if (animator) animator->SetTrigger("Hurt1");
    // An empty list has no index to draw and must not reach the subscript.
    if (!rankenTrigger.empty()) {
      auto& vine = rankenTrigger[static_cast<size_t>(glow::GetRandom().Range(0, static_cast<int>(rankenTrigger.size())))];
      if (vine) vine->DoubleReset();
    }
  }
}

void RankenBoss::Triggerd() {
  // Counted before the test, so the push that completes the set is noticed at once. With four
  // vines the start state brings the count to -4, three pushes make it -1 and the fourth makes it
  // 0. UnTriggerd only counts, so a vine springing back never moves the phase.
  ++triggerd;
  UpdateTriggered();
}

void RankenBoss::GoLimp() {
  if (animator) animator->SetBool("active", false);
  // A heart pushed before (while the boss was awake, or as the start) would stay used up, and
  // with every vine held down nothing could move the fight on.
  if (herzTrigger) herzTrigger->Reset();
  PlayAudio(deactivationAudioClip);
  // Stops the countdown of every vine, the one just pushed included, so that none runs out while
  // the heart waits for its push.
  ResetRankenBossTriggerTime();
}

void RankenBoss::UpdateTriggered() {
  switch (phase) {
    case 0:
      if (triggerd != 0) return;
      phase = 1;
      GoLimp();
      break;
    case 2: case 4:
      if (triggerd != 0) return;
      phase += 1;
      if (animator) animator->SetInteger("phase", phase);
      GoLimp();
      // In the second bout, at 0.05 and 0.1, the animator is given 0.025 and 0.05.
      ShowSpeeds(moveSpeed / 2, rotationSpeed / 2);  // the vines slacken; the bout's speeds stay
      break;
    // The count is not tested here: with the boss limp, a single vine push is enough to end the
    // pause. The heart and all the vines are reset before the camera is called for the next bout.
    case 1: case 3:
      if (herzTrigger) herzTrigger->Reset();
      ResetRankenBossTrigger();
      phase += 1;
      FocusBoss();
      break;
    default: break;
  }
}

void RankenBoss::Wake() {
  if (animator) animator->SetBool("active", true);
  PlayAudio(activationAudioClip);
}

// The boss wakes at 1 s, the spawn animation starts and the vines get their tick length at 2 s,
// and the camera is freed at 3 s. A move of 0 keeps the current speeds, as in the first bout, and
// an empty clip lets the music play on, as in the third.
glow::Routine RankenBoss::WakeBout(float triggerTime, float move, float rotate, glow::AudioClipRef music) {
  co_await glow::Wait(1);
  Wake();
  co_await glow::Wait(1);
  if (animator) animator->SetTrigger("Spawn");
  SetRankenBossTriggerTime(triggerTime);
  if (move > 0) SetSpeeds(move, rotate);
  co_await glow::Wait(1);
  if (focusPoint) focusPoint->Reset();
  if (music) PlayMusic(std::move(music));
}

glow::Routine RankenBoss::Focused() {
  switch (phase) {
    // Waking leaves the phase alone; UpdateTriggered moves it on once the vines are down.
    case 0: co_await WakeBout(1.2f, 0, 0, musicClipPre); break;
    case 2: co_await WakeBout(1.15f, 0.05f, 0.1f, musicClip); break;
    case 4: co_await WakeBout(1.1f, 0.075f, 0.125f, nullptr); break;
    case 6:
      PlayMusic(musicClipPre);
      if (animator) animator->SetTrigger("Hurt2");
      co_await glow::Wait(2);
      DisableRankenBossTrigger();
      SetSpeeds(0.0001f, 0.0001f);
      // Must come before the exit's point is focused, because the Focused that follows has to find
      // 7.
      phase = 7;
      if (exitPoint) exitPoint->Focus();
      break;
    case 7:
      co_await glow::Wait(1);
      if (exitTrigger) {
        exitTrigger->ToggleActive();
        exitTrigger->Toggeld();
      }
      if (exitPoint) exitPoint->zoomFactor = 1;
      co_await glow::Wait(1);
      if (exitPoint) exitPoint->Reset();
      break;
    default: break;
  }
}

void RankenBoss::ResetRankenBossTriggerTime() {
  for (auto& v : rankenTrigger)
    if (v) v->ResetTime();
}

void RankenBoss::DisableRankenBossTrigger() {
  for (auto& v : rankenTrigger)
    if (v) v->Disable();
}

// A switch that was down comes up and reports it, which lowers triggerd again, so the new bout
// counts up from below 0.
void RankenBoss::ResetRankenBossTrigger() {
  for (auto& v : rankenTrigger)
    if (v) v->Reset();
}

void RankenBoss::SetRankenBossTriggerTime(float seconds) {
  for (auto& v : rankenTrigger)
    if (v) v->SetTriggerTime(seconds);
}

void RankenBoss::PlayMusic(glow::AudioClipRef clip) { PlayClip(musicSource.get(), std::move(clip)); }

void RankenBoss::PlayAudio(glow::AudioClipRef clip) { PlayVaried(audioSource.get(), std::move(clip)); }
