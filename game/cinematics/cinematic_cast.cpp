/*
 * Carries out the calls of a cinematic's clips: player animation, layer weight, follower sorting
 * and voices. An unset animator or sprite is passed over.
 */
#include "game/cinematics/cinematic_cast.h"

#include <utility>

#include "game/gui/play_clip.h"

void CinematicCast::SetPlayerAnimation(int index) {
  if (animator) animator->SetInteger("player", index);
}

void CinematicCast::SetPlayerWeight(float weight) {
  if (!animator) return;
  // A negative index means the animator has no such layer.
  const int layer = animator->LayerIndex("Player");
  if (layer >= 0) animator->SetLayerWeight(layer, weight);
}

void CinematicCast::SetFollowerToBackground() {
  const int layer = glow::SortingLayer::IndexOf("Character");
  // Without a "Character" sorting layer the sprites keep the one they have.
  for (const auto& sprite : followerSpriteRenderer)
    if (sprite && layer >= 0) sprite->sortingLayer.index = layer;
}

void CinematicCast::PlayPlayerSound(glow::AudioClipRef clip) { PlayClip(playerAudioSource.get(), std::move(clip)); }
void CinematicCast::PlayFollowerSound(glow::AudioClipRef clip) { PlayClip(followerAudioSource.get(), std::move(clip)); }
