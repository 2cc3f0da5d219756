// The creature's three sound channels: idle loops (flying, standing, without energy), one-off
// effects, and the low-energy warning laid over both.
#include "game/level/player.h"

namespace {

void PlayOn(glow::AudioSource* channel, const glow::AudioClipRef& clip, bool loop) {
  if (!channel) return;
  channel->Stop();
  channel->clip = clip;
  channel->loop = loop;
  channel->Play();
}

}  // namespace

void Player::UpdateIdeAudioSources() {
  // After landing on a trigger or station the hit sound gives way to the standing loop.
  if (audioIdleSource && !audioIdleSource->isPlaying() && audioIdleSource->clip == audioHitTriggerClip)
    PlayIdleStandSound();
}

void Player::PlayIdleClip(const glow::AudioClipRef& clip, bool loop) { PlayOn(audioIdleSource.get(), clip, loop); }
void Player::PlayEffectClip(const glow::AudioClipRef& clip, bool loop) { PlayOn(audioEffectSource.get(), clip, loop); }
void Player::PlayOverlayClip(const glow::AudioClipRef& clip, bool loop) { PlayOn(audioOverlaySource.get(), clip, loop); }

void Player::StopOverlayClip(const glow::AudioClipRef& clip) {
  if (audioOverlaySource && audioOverlaySource->clip == clip) audioOverlaySource->Stop();
}

void Player::PlayIdleFlySound() { PlayIdleClip(audioIdleFlyClip, true); }
void Player::PlayIdleStandSound() { PlayIdleClip(audioIdleStandClip, true); }
void Player::PlayIdleNoEnergySound() { PlayIdleClip(audioIdleNoEnergyFlyClip, true); }
void Player::PlayHitTriggerSound() { PlayIdleClip(audioHitTriggerClip, false); }
void Player::PlayHitEndSound() { PlayIdleClip(audioHitEndClip, false); }
void Player::PlayNoEnergySound() { PlayEffectClip(audioNoEnergyClip, false); }
void Player::PlayEnergyFullSound() { PlayEffectClip(audioEnergyFullClip, false); }
void Player::PlayTriggeringSound() { PlayEffectClip(audioTriggeringClip, false); }
void Player::PlayReleaseTriggerSound() { PlayEffectClip(audioFromTriggerClip, false); }
void Player::PlayEnergyWarningSound() { PlayOverlayClip(audioEnergyWarningClip, true); }
void Player::StopEnergyWarningSound() { StopOverlayClip(audioEnergyWarningClip); }
