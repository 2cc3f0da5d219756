/*
 * Runs the wind boss fight as a script whose position is `stage`. MakeActive and FollowerUp ask
 * for a camera focus when the current stage permits it, and each Focused call then moves the
 * script one stage on, plays its timed steps and often focuses the next point. Stages 2, 5 and 7
 * wait for released followers to be counted up; 4, 6 and 8 wait for MakeActive, which hurts the
 * boss. Meanwhile FixedUpdate turns the boss part towards the creature for as long as
 * `followPayer` is set.
 */
#include "game/bosses/wind_boss.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/bosses/release_followers.h"
#include "game/bosses/varied_sound.h"
#include "game/gui/play_clip.h"

namespace {

constexpr float kWindBossSpread = 0.8f;

}  // namespace

void WindBoss::Describe(glow::ClassBuilder<WindBoss>& c) {
  c.Field("bossFocusPoint", &WindBoss::bossFocusPoint);
  c.Field("bossTrigger", &WindBoss::bossTrigger);
  c.Field("bossTriggerFocusPoint", &WindBoss::bossTriggerFocusPoint);
  c.Field("animator", &WindBoss::animator);
  c.Field("followerTemplate", &WindBoss::followerTemplate);
  c.Field("followerBoss", &WindBoss::followerBoss);
  c.Field("exitFocusPoint", &WindBoss::exitFocusPoint);
  c.Field("exitTrigger", &WindBoss::exitTrigger);
  c.Field("audioSource", &WindBoss::audioSource);
  c.Field("musicSource", &WindBoss::musicSource);
  c.Field("musicClip", &WindBoss::musicClip);
  c.Field("preMusicClip", &WindBoss::preMusicClip);
  c.Op("MakeActive", &WindBoss::MakeActive);
  c.Op("MakeInactive", &WindBoss::MakeInactive);
  c.Op("Released", &WindBoss::Released);
  c.Op("Focused", &WindBoss::Focused);
  c.Op("SpanFollower", &WindBoss::SpanFollower);
  c.Op("PlayAudio", &WindBoss::PlayAudio);
  c.Op("PlayPreFightAudio", &WindBoss::PlayPreFightAudio);
  c.Op("PlayFightAudio", &WindBoss::PlayFightAudio);
}
GLOW_COMPONENT(WindBoss)

void WindBoss::Start() { player = object()->scene()->FindWithTag("Player"); }

// The underside points at the creature while it is below; above, the part turns back to rest.
void WindBoss::FixedUpdate() {
  if (!followPayer || !followerBoss || !player) return;
  glow::Transform& part = followerBoss->transform();
  const glow::Vec3 d = player->transform().position() - part.position();
  const float length = d.Length();
  const bool below = length < 1e-15f || glow::Dot(d, {0, -1, 0}) >= 0;  // within 90 degrees of down
  // The angle is measured from straight down: a creature directly below gives 0, one as far right
  // as it is below gives 45 degrees, and one level with the part gives 90.
  targetRot = below ? glow::Quat::FromAngle(std::atan2(d.x, -d.y) * glow::kRadToDeg) : glow::Quat{};
  // Covers a small share of the remaining turn per step, 0.006 at speed 0.3 and a 0.02 s step, so
  // the part trails behind a moving creature.
  part.SetRotation(glow::Slerp(part.rotation(), targetRot, glow::GetTime().deltaTime * rotationSpeed));
}

// This number selects the animation and is separate from `stage`.
void WindBoss::SetState(int state) {
  if (animator) animator->SetInteger("state", state);
}

// In the other stages the call is ignored, so the boss can't be hurt while followers are still
// awaited.
void WindBoss::MakeActive() {
  if (stage == 0) {
    if (bossFocusPoint) bossFocusPoint->Focus();
  } else if (stage == 4 || stage == 6 || stage == 8) {
    if (bossFocusPoint) bossFocusPoint->Focus();
    SetState(3);  // hurt
  }
}

// Both counts run on across rounds instead of restarting: if 3 were released first and 4 later,
// the second round ends at 7.
void WindBoss::FollowerUp() {
  ++followerCnt;
  if ((stage == 2 || stage == 5 || stage == 7) && followerCnt == spawnedCnt && bossFocusPoint) bossFocusPoint->Focus();
}

// Takes five seconds in all. The new turning speed applies only at the end, so the part keeps its
// old pace during the animations.
glow::Routine WindBoss::ReleaseRound(float nextRotationSpeed) {
  co_await glow::Wait(1);
  SetState(1);
  co_await glow::Wait(2);
  SetState(2);
  co_await glow::Wait(2);
  if (bossFocusPoint) bossFocusPoint->Reset();
  rotationSpeed = nextRotationSpeed;
}

glow::Routine WindBoss::Focused() {
  // Each case advances `stage` before its first wait, so calls arriving during the wait already
  // meet the new stage. The old value is kept because the shared cases still need it to pick their
  // speed.
  const int from = stage;
  switch (from) {
    case 0:
      stage = 1;
      co_await glow::Wait(1);
      SetState(1);
      co_await glow::Wait(2);
      SetState(2);
      rotationSpeed = 0.3f;
      followPayer = true;
      co_await glow::Wait(2);
      if (bossTriggerFocusPoint) bossTriggerFocusPoint->Focus();
      break;
    case 1:
      stage = 2;
      co_await glow::Wait(1);
      if (bossTrigger) bossTrigger->Toggeld();  // shown as used: nothing to push yet
      co_await glow::Wait(2);
      if (bossTriggerFocusPoint) bossTriggerFocusPoint->Reset();
      PlayFightAudio();
      break;
    case 2:
      stage = 3;
      co_await glow::Wait(2);
      if (bossTriggerFocusPoint) bossTriggerFocusPoint->Focus();
      break;
    case 3:
      stage = 4;
      co_await glow::Wait(1);
      if (bossTrigger) bossTrigger->Reset();
      co_await glow::Wait(1);
      if (bossTriggerFocusPoint) bossTriggerFocusPoint->Reset();
      break;
    case 4: case 6:
      stage = from + 1;
      co_await ReleaseRound(from == 4 ? 0.33f : 0.36f);
      break;
    case 5: case 7:
      stage = from + 1;
      co_await glow::Wait(1);
      if (bossTrigger) bossTrigger->Reset();
      co_await glow::Wait(1);
      if (bossFocusPoint) bossFocusPoint->Reset();
      break;
    case 8:
      stage = 9;
      // FixedUpdate now returns at once, leaving the part at the angle it had reached.
      followPayer = false;
      PlayPreFightAudio();
      co_await glow::Wait(1);
      SetState(4);
      co_await glow::Wait(2);
      if (exitFocusPoint) exitFocusPoint->Focus();
      break;
    case 9:
      stage = 10;
      co_await glow::Wait(1);
      if (exitTrigger) {
        exitTrigger->ToggleActive();
        exitTrigger->Toggeld();
      }
      co_await glow::Wait(1);
      if (exitFocusPoint) exitFocusPoint->Reset();
      followPayer = false;
      break;
    default: break;
  }
}

void WindBoss::SpanFollower(int count) {
  // Counted before the release, so a follower can't report in ahead of the total it is compared
  // with.
  spawnedCnt += count;
  ReleaseFollowers(*object()->scene(), followerTemplate, transform().position(), kWindBossSpread, count);
}

void WindBoss::PlayAudio(glow::AudioClipRef clip) { PlayVaried(audioSource.get(), std::move(clip)); }

// Music skips PlayVaried, so its pitch and volume aren't randomised.
void WindBoss::PlayPreFightAudio() { PlayClip(musicSource.get(), preMusicClip); }
void WindBoss::PlayFightAudio() { PlayClip(musicSource.get(), musicClip); }
