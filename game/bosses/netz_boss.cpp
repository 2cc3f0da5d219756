/*
 * Runs three waves through a state number: 1, 3 and 5 are waves, while 0, 2 and 4 wait for the
 * camera. Focused turns a waiting state into the next wave and awaits Wave, which releases
 * followers and enters them in spawnedCnt and stillOut. OnTriggerEnter strikes each one off as it
 * arrives, and when followerSafed has caught up with spawnedCnt, FollowerInGoalChanged raises the
 * state and calls the camera for the next wave or, after 5, for the exit. MakeInactive only has
 * the big spider shown hurt and never moves the state.
 */
#include "game/bosses/netz_boss.h"

#include <algorithm>

#include "engine/physics/contact.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"
#include "game/bosses/release_followers.h"
#include "game/gui/play_clip.h"

namespace {

// Three waves bring spawnedCnt to 4, 8 and 12; the totals run on and are not set back between
// waves.
constexpr int kFollowersPerWave = 4;
constexpr float kNetzBossSpread = 0.8f;

}  // namespace

void NetzBoss::Describe(glow::ClassBuilder<NetzBoss>& c) {
  c.Field("bigSpiderFocusPoint", &NetzBoss::bigSpiderFocusPoint);
  c.Field("exitFocusPoint", &NetzBoss::exitFocusPoint);
  c.Field("exitTrigger", &NetzBoss::exitTrigger);
  c.Field("bigSpider", &NetzBoss::bigSpider);
  c.Field("spawnPoint", &NetzBoss::spawnPoint);
  c.Field("followerTemplate", &NetzBoss::followerTemplate);
  c.Field("musicSource", &NetzBoss::musicSource);
  c.Field("fightAudioClip", &NetzBoss::fightAudioClip);
  c.Field("preFightAudioClip", &NetzBoss::preFightAudioClip);
  c.Field("audioSource", &NetzBoss::audioSource);
  c.Field("destroyAudioClip", &NetzBoss::destroyAudioClip);
  c.Field("doneAudioClip", &NetzBoss::doneAudioClip);
  c.Field("spawnAudioClip", &NetzBoss::spawnAudioClip);
  c.Field("startNetz", &NetzBoss::startNetz);
  c.Field("startNetzTrigger", &NetzBoss::startNetzTrigger);
  c.Field("spiderWarben", &NetzBoss::spiderWarben);
  c.Op("MakeActive", &NetzBoss::MakeActive);
  c.Op("MakeInactive", &NetzBoss::MakeInactive);
  c.Op("Released", &NetzBoss::Released);
  c.Op("Focused", &NetzBoss::Focused);
  c.Op("SpanFollower", &NetzBoss::SpanFollower);
  c.Op("SetSpiderRotationSpeed", &NetzBoss::SetSpiderRotationSpeed);
  c.Op("PlayFightMusic", &NetzBoss::PlayFightMusic);
  c.Op("PlayPreFightMusic", &NetzBoss::PlayPreFightMusic);
  c.Op("PlayAudioClip", &NetzBoss::PlayAudioClip);
}
GLOW_COMPONENT(NetzBoss)

void NetzBoss::Start() { StartRoutine(StartUp()); }

glow::Routine NetzBoss::StartUp() {
  co_await glow::EndOfFrame();
  DisableWarbenWithoutFocus();
}

// The first message only arms the fight, from -1 to 0. The next one calls the camera, and state 0
// is left in Focused, not here.
void NetzBoss::MakeActive() {
  if (state == -1) state = 0;
  else if (state == 0 && bigSpiderFocusPoint) bigSpiderFocusPoint->Focus();
}

// Heeded only while a wave is on. The delay is written before each such focus, 0 here and 0.5 in
// FollowerInGoalChanged, because both use the same point and would otherwise inherit each other's
// value.
void NetzBoss::MakeInactive() {
  if (state != 1 && state != 3 && state != 5) return;
  if (bigSpiderFocusPoint) {
    bigSpiderFocusPoint->waitTillFocus = 0;
    bigSpiderFocusPoint->Focus();
  }
  PlayAudioClip(destroyAudioClip);
}

// The spiders change speed at once, the animation and sound follow at 0.5 s, the followers at 1 s,
// and the camera is freed at 3 s. The caller has already set the wave's state, which
// FollowerInGoalChanged needs when the followers come in.
glow::Routine NetzBoss::Wave(float spiderSpeed) {
  SetSpiderRotationSpeed(spiderSpeed);
  co_await glow::Wait(0.5f);
  if (bigSpider) bigSpider->PlaySpawnAnimation();
  PlayAudioClip(spawnAudioClip);
  co_await glow::Wait(0.5f);
  SpanFollower(kFollowersPerWave);
  co_await glow::Wait(2);
  if (bigSpiderFocusPoint) bigSpiderFocusPoint->Reset();
}

glow::Routine NetzBoss::Focused() {
  switch (state) {
    case 0:
      state = 1;
      co_await Wave(5);
      break;
    case 2: case 4:
      state += 1;
      DisableWarbenWithoutFocus();
      if (startNetzTrigger) startNetzTrigger->Reset();
      // Runs beside the wave; awaiting it here would delay the release by its length.
      if (startNetz) StartRoutine(startNetz->Enable());
      // The state has already been raised, so 3 gives speed 6 and 5 gives 7, after 5 in the first
      // wave.
      co_await Wave(state == 3 ? 6.0f : 7.0f);
      break;
    case 1: case 3: {
      // Read before the wait: within that second the last follower may come in and raise the state
      // to 2, and the fight music would be missed.
      const bool first = state == 1;
      if (bigSpider) bigSpider->PlayDestroyAnimation();
      co_await glow::Wait(1);
      if (bigSpiderFocusPoint) bigSpiderFocusPoint->Reset();
      if (first) PlayFightMusic();
      break;
    }
    // The state stays 5 here; only the followers coming in move it on to 6.
    case 5:
      if (bigSpider) bigSpider->PlayDoneAnimation();
      co_await glow::Wait(0.35f);
      PlayAudioClip(doneAudioClip);
      co_await glow::Wait(2);
      if (bigSpiderFocusPoint) bigSpiderFocusPoint->Reset();
      break;
    // Reached through the exit's focus point, which FollowerInGoalChanged calls in place of the
    // big spider's.
    case 6:
      co_await glow::Wait(1);
      if (exitTrigger) {
        exitTrigger->ToggleActive();
        exitTrigger->Toggeld();
      }
      co_await glow::Wait(2);
      if (exitFocusPoint) exitFocusPoint->Reset();
      break;
    default: break;
  }
}

// Each released follower counts once, however often it drifts out and back in, and the level's
// own followers, brought along by the creature, not at all: either would leave the fight
// waiting for a count it can never reach again.
void NetzBoss::OnTriggerEnter(const glow::Contact& contact) {
  glow::SceneObject* other = contact.otherObject;
  if (!other || !other->CompareTag("Follower")) return;
  const auto it = std::find_if(stillOut.begin(), stillOut.end(), [other](const auto& r) { return r.get() == other; });
  if (it == stillOut.end()) return;
  stillOut.erase(it);
  ++followerSafed;
  FollowerInGoalChanged();
}

void NetzBoss::FollowerInGoalChanged() {
  // The totals are also equal between waves, 4 and 4 for instance, but stillOut is empty then, so
  // no arrival gets this far until the next wave has raised spawnedCnt.
  if (followerSafed != spawnedCnt) return;
  if (state == 1 || state == 3) {
    state += 1;
    if (bigSpiderFocusPoint) {
      bigSpiderFocusPoint->waitTillFocus = 0.5f;
      bigSpiderFocusPoint->Focus();
    }
  } else if (state == 5) {
    // Set before the exit's point is focused, since Focused picks its scene by the state.
    state = 6;
    PlayPreFightMusic();
    if (exitFocusPoint) exitFocusPoint->Focus();
  }
}

void NetzBoss::SetSpiderRotationSpeed(float speed) {
  for (auto& w : spiderWarben)
    if (w) w->SetSpiderRotationSpeed(speed);
}

// The groups' routines are started on the boss and run side by side, none waiting for another.
void NetzBoss::DisableWarbenWithoutFocus() {
  for (auto& w : spiderWarben)
    if (w) StartRoutine(w->DisableWithoutFocusPoint());
}

// No target is passed on, so these followers are free and do not head for the volume by
// themselves. Each one made goes into stillOut, which is how OnTriggerEnter knows it.
void NetzBoss::SpanFollower(int count) {
  spawnedCnt += count;
  if (!spawnPoint) return;
  for (glow::SceneObject* f : ReleaseFollowers(*object()->scene(), followerTemplate, spawnPoint->transform().position(),
                                               kNetzBossSpread, count))
    stillOut.emplace_back(f);
}

void NetzBoss::PlayFightMusic() { PlayClip(musicSource.get(), fightAudioClip); }
void NetzBoss::PlayPreFightMusic() { PlayClip(musicSource.get(), preFightAudioClip); }
void NetzBoss::PlayAudioClip(glow::AudioClipRef clip) { PlayClip(audioSource.get(), std::move(clip)); }
