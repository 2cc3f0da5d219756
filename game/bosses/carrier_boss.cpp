/*
 * Steps the fight through one counter, stage, which two kinds of message move in turn. From stage
 * 0 on, a switch's MakeActive raises it and points the camera at the mother; when the camera has
 * her in view, Focused raises it again and plays that stage's scene. Release re-arms the
 * auto-switch and the mouth-opening scene re-arms the switch on her back, so each scene prepares
 * the message that the next step waits for. The last push leads to two camera scenes in a row,
 * first the mother's and then the exit's.
 */
#include "game/bosses/carrier_boss.h"

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/bosses/release_followers.h"
#include "game/gui/play_clip.h"

namespace {

constexpr int kFollowersPerRelease = 3;
// Reach of the scatter to either side: a follower appears within 0.05 of the spawn point on x and
// on y.
constexpr float kCarrierBossSpread = 0.05f;

}  // namespace

void CarrierBoss::Describe(glow::ClassBuilder<CarrierBoss>& c) {
  c.Field("mother", &CarrierBoss::mother);
  c.Field("motherTrigger", &CarrierBoss::motherTrigger);
  c.Field("motherAutoTrigger", &CarrierBoss::motherAutoTrigger);
  c.Field("motherFocusPoint", &CarrierBoss::motherFocusPoint);
  c.Field("exitTrigger", &CarrierBoss::exitTrigger);
  c.Field("exitFocusPoint", &CarrierBoss::exitFocusPoint);
  c.Field("followerTemplate", &CarrierBoss::followerTemplate);
  c.Field("spawnPoint", &CarrierBoss::spawnPoint);
  c.Field("followerTarget", &CarrierBoss::followerTarget);
  c.Field("extraAudioSource", &CarrierBoss::extraAudioSource);
  c.Field("openAudioClip", &CarrierBoss::openAudioClip);
  c.Field("closeAudioClip", &CarrierBoss::closeAudioClip);
  c.Field("spawnAudioClip", &CarrierBoss::spawnAudioClip);
  c.Field("hurtAudioClip", &CarrierBoss::hurtAudioClip);
  c.Field("musicAudioSource", &CarrierBoss::musicAudioSource);
  c.Field("preFightAudioClip", &CarrierBoss::preFightAudioClip);
  c.Field("fightAudioClip", &CarrierBoss::fightAudioClip);
  // The level wires the auto-switch, the exit and its focus point; the prefab brings the rest.
  c.Checks([](const CarrierBoss& boss, std::vector<std::string>& problems) {
    // Without the focus point FocusMother returns early, no Focused follows, and the stage stays
    // at 1, where pushes are ignored.
    if (!boss.mother || !boss.motherTrigger || !boss.motherFocusPoint)
      problems.push_back("fields 'mother', 'motherTrigger', 'motherFocusPoint': the fight needs its mother, her switch and a focus point");
  });
  c.Op("MakeActive", &CarrierBoss::MakeActive);
  c.Op("MakeInactive", &CarrierBoss::MakeInactive);
  c.Op("Released", &CarrierBoss::Released);
  c.Op("Focused", &CarrierBoss::Focused);
  c.Op("SpanFollower", &CarrierBoss::SpanFollower);
  c.Op("PlayMusicAudioClip", &CarrierBoss::PlayMusicAudioClip);
  c.Op("PlayExtraAudioClip", &CarrierBoss::PlayExtraAudioClip);
}
GLOW_COMPONENT(CarrierBoss)

void CarrierBoss::Start() { StartRoutine(StartUp()); }

// The auto-switch starts locked; a moment later the mother stands waiting with her mouth open.
glow::Routine CarrierBoss::StartUp() {
  co_await glow::EndOfFrame();
  if (motherAutoTrigger) motherAutoTrigger->Toggeld();
  co_await glow::Wait(1);
  if (mother) {
    mother->SetWaiting(true);
    mother->PlayOpenExtraAnimation();
  }
}

// An empty waitTillFocus leaves the point's own delay as it is, while 0 is a real value and sets
// it. MakeActive passes nullopt for the first look at her and 0 when the auto-switch has stopped
// her.
void CarrierBoss::FocusMother(std::optional<float> waitTillFocus) {
  if (!motherFocusPoint) return;
  if (waitTillFocus) motherFocusPoint->waitTillFocus = *waitTillFocus;
  // She stops wherever her path and the auto-switch have brought her: the camera goes there.
  if (mother && mother->driver) {
    glow::Transform& point = motherFocusPoint->transform();
    const glow::Vec3 at = mother->driver->transform().position();
    // Only x and y follow her; the point keeps its own z.
    point.SetPosition({at.x, at.y, point.position().z});
  }
  motherFocusPoint->Focus();
}

// Both switches send this same message, so the stage alone tells which one is meant: 2, 6, 10 and
// 14 wait for the switch on her back, 4, 8 and 12 for the auto-switch. At -1 the message only
// moves the count to 0, without the camera.
void CarrierBoss::MakeActive() {
  switch (stage) {
    case -1: stage = 0; break;
    case 0: stage = 1; FocusMother(std::nullopt); break;
    // The stage has already been raised when it is compared, so the push at 2 gets the delay 0.25
    // and the pushes at 6 and 10 get 0.5.
    case 2: case 6: case 10: stage += 1; FocusMother(stage == 3 ? 0.25f : 0.5f); break;
    case 4: case 8: case 12:
      stage += 1;
      FocusMother(0);
      if (mother) mother->SetWaiting(true);  // the auto-switch caught her
      break;
    case 14:
      stage = 15;
      FocusMother(0.25f);
      PlayMusicAudioClip(preFightAudioClip);
      break;
    default: break;  // the camera is busy with a stage: a push now changes nothing
  }
}

// Takes effect once: after the stage has left -3, a switch going inactive cannot disturb the
// count.
void CarrierBoss::MakeInactive() {
  if (stage == -3) stage = -1;  // the switches telling their start state
}

void CarrierBoss::CloseMouth() {
  PlayExtraAudioClip(closeAudioClip);
  if (mother) mother->PlayCloseExtraAnimation();
}

void CarrierBoss::OpenMouth() {
  PlayExtraAudioClip(openAudioClip);
  if (mother) mother->PlayOpenExtraAnimation();
}

// Counted from the call, the mouth closes at 0.5 s, the spawn animation and sound come at 1.5, the
// followers at 1.6, she sets off at 2.6, and at 3.6 the camera is freed and the auto-switch
// re-armed. The caller has already set the stage to 4, 8 or 12, so the auto-switch's next message
// is accepted.
glow::Routine CarrierBoss::Release(float nextTripTime, bool firstRelease) {
  co_await glow::Wait(0.5f);
  CloseMouth();
  co_await glow::Wait(1);
  if (mother) mother->PlaySpawnExtraAnimation();
  PlayExtraAudioClip(spawnAudioClip);
  co_await glow::Wait(0.1f);
  SpanFollower(kFollowersPerRelease);
  co_await glow::Wait(1);
  if (mother) {
    // The new limit is set before she is let go, so the trip that starts here already runs under
    // it.
    mother->SetMaxRoundtripTime(nextTripTime);
    mother->SetWaiting(false);
  }
  co_await glow::Wait(1);
  if (motherFocusPoint) motherFocusPoint->Reset();
  if (motherAutoTrigger) motherAutoTrigger->Reset();
  if (firstRelease) PlayMusicAudioClip(fightAudioClip);
}

glow::Routine CarrierBoss::Focused() {
  // Kept because each case raises the stage before it waits: 3, 7 and 11 must still choose the
  // trip times 24, 20 and 16. Raising it first also keeps a second Focused from playing the same
  // scene again.
  const int from = stage;
  switch (from) {
    case 1:
      stage = 2;
      co_await glow::Wait(2);
      if (motherFocusPoint) motherFocusPoint->Reset();
      PlayMusicAudioClip(preFightAudioClip);
      break;
    case 3: case 7: case 11:
      stage = from + 1;
      co_await Release(from == 3 ? 24.0f : from == 7 ? 20.0f : 16.0f, from == 3);
      break;
    case 5: case 9: case 13:
      stage = from + 1;
      OpenMouth();
      co_await glow::Wait(1);
      if (motherTrigger) motherTrigger->Reset();
      co_await glow::Wait(1);
      if (motherFocusPoint) motherFocusPoint->Reset();
      break;
    case 15:
      stage = 16;
      co_await glow::Wait(0.5f);
      // Started on the mother and not awaited, so the sound begins along with the animation and
      // the 1.5 seconds run beside it.
      if (mother) mother->StartRoutine("PlayHurtExtraAnimation");
      PlayExtraAudioClip(hurtAudioClip);
      co_await glow::Wait(1.5f);
      // The stage is already 16 here, so the Focused that follows from the exit's point plays the
      // next case.
      if (exitFocusPoint) exitFocusPoint->Focus();
      break;
    case 16:
      stage = 17;
      co_await glow::Wait(1);
      if (exitTrigger) {
        exitTrigger->ToggleActive();
        exitTrigger->Toggeld();  // the exit stays open
      }
      co_await glow::Wait(1);
      if (exitFocusPoint) exitFocusPoint->Reset();
      break;
    default: break;
  }
}

// The followers made are not kept, since nothing in this fight counts them. Without a spawn point
// none are released.
void CarrierBoss::SpanFollower(int count) {
  if (spawnPoint)
    ReleaseFollowers(*object()->scene(), followerTemplate, spawnPoint->transform().position(), kCarrierBossSpread, count,
                     followerTarget.get());
}

void CarrierBoss::PlayMusicAudioClip(glow::AudioClipRef clip) { PlayClip(musicAudioSource.get(), std::move(clip)); }

void CarrierBoss::PlayExtraAudioClip(glow::AudioClipRef clip) { PlayClip(extraAudioSource.get(), std::move(clip)); }
