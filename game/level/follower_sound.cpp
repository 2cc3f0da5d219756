// A follower's voices and its idle hum. The voice gates are shared by every follower, so that
// a crowd caught or let go in one moment is heard as two or three voices, not as a choir.
#include <algorithm>

#include "engine/runtime/engine.h"
#include "game/level/follower.h"

namespace {

// Lets a voice through while fewer than `below` have asked within `window` seconds. A clock
// that starts again (a new run of the game in the same process) opens a fresh window rather
// than keeping the voices shut until it catches up with the old one.
bool PassGate(double& time, int& count, double window, int below) {
  const double now = glow::GetTime().time;
  if (now - time > window || now < time) {
    count = 0;
    time = now;
  }
  ++count;
  return count < below;
}

// Idle hums and voices differ a little from follower to follower.
float AroundVolume(float v) { return std::min(glow::GetRandom().Range(0.5f * v, 2 * v), 1.0f); }

}  // namespace

bool Follower::PlaySurprizedSoundCheck() { return PassGate(surprizedSoundCheckTime, surprizedSoundCheckCnt, 0.15, 4); }
bool Follower::PlayHeSoundCheck() { return PassGate(heSoundCheckTime, heSoundCheckCnt, 0.35, 3); }
bool Follower::PlayReleaseSoundCheck() { return PassGate(releaseSoundCheckTime, releaseSoundCheckCnt, 0.15, 4); }

void Follower::SetupAudioSources() {
  glow::Random& random = glow::GetRandom();
  if (glow::AudioSource* idle = audioIdleSource.get()) {
    audioIdleSourceStartVolume = AroundVolume(idle->volume);
    audioIdleSourceStartPitch = random.Range(idle->pitch - 0.25f, idle->pitch + 0.25f);
    idle->Stop();
    if (idle->clip) idle->SetTime(random.Range(0.0f, idle->clip->length()));
    idle->volume = audioIdleSourceStartVolume;
    idle->pitch = audioIdleSourceStartPitch;
    idle->Play();
  }
  if (glow::AudioSource* effect = audioEffectSource.get()) {
    effect->volume = AroundVolume(effect->volume);
    effect->pitch += random.Range(-0.2f, 0.2f);
  }
}

void Follower::UpdateIdeAudioSource() {
  glow::AudioSource* idle = audioIdleSource.get();
  if (!idle) return;
  const float moving = rigigbody ? rigigbody->velocity().Length() : 0;
  idle->volume = std::min(audioIdleSourceStartVolume * moving * 0.25f, 1.0f);
  if (startSpeed > 0) idle->pitch = audioIdleSourceStartPitch * speed / startSpeed;
}

glow::Routine Follower::CheckHelpLoop() {
  co_await glow::Wait(6);
  for (;;) {
    CheckHelp();
    co_await glow::Wait(glow::GetRandom().Range(1.0f, 7.0f));
  }
}

void Follower::CheckHelp() {
  if (!followerSpriteRenderer || !followerSpriteRenderer->isVisible() || HasTarget()) return;
  const double now = glow::GetTime().time;
  if (now - helpCheckTime > 1.5) helpCheckCnt = 0;
  if (helpAnimator) helpAnimator->SetTrigger("help");
  PlayLostSound();
  ++helpCheckCnt;
  helpCheckTime = now;
}

void Follower::PlayOhSound() { PlayVoice(ohAudioClips); }

void Follower::PlaySurprizedSound() {
  if (PlaySurprizedSoundCheck()) PlayVoice(surprizedAudioClips);
}

void Follower::PlayHeSound() {
  if (followerSpriteRenderer && followerSpriteRenderer->isVisible() && PlayHeSoundCheck()) PlayVoice(heAudioClips);
}

void Follower::PlayLostSound() { PlayVoice(lostAudioClips); }

glow::Routine Follower::PlayReleaseSound() {
  if (!PlayReleaseSoundCheck()) co_return;
  co_await glow::Wait(glow::GetRandom().Range(0.0f, 0.149f));
  if (!HasTarget()) PlayOnce(releaseAudioClip);
}

void Follower::PlayVoice(const std::vector<glow::AudioClipRef>& clips) {
  if (clips.empty()) return;
  PlayOnce(clips[glow::GetRandom().Range(0, static_cast<int>(clips.size()))]);
}

void Follower::PlayOnce(const glow::AudioClipRef& clip) {
  glow::AudioSource* source = audioEffectSource.get();
  if (!source || !clip) return;
  source->Stop();
  source->clip = clip;
  source->loop = false;
  source->Play();
}
