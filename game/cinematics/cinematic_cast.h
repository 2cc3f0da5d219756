/*
 * Holds the references and operations that cinematics have in common, as a base class for them. A
 * derived class registers these by calling this Describe from its own, then adds what it alone
 * has; its clips can then call the operations by name. The references are filled in from outside
 * and may be unset.
 */
#pragma once
// What the intro and the outro share: the cinematic's animator, the followers' sprites and
// the operations their clips call to steer the characters and play their voices.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class CinematicCast : public glow::Behaviour {
 public:
  glow::Ref<glow::Animator> animator;
  std::vector<glow::Ref<glow::SpriteRenderer>> followerSpriteRenderer;
  glow::Ref<glow::AudioSource> playerAudioSource, followerAudioSource;

  // A template on the derived class, because the fields and operations must be registered on that
  // class's own builder.
  template <class T>
  static void Describe(glow::ClassBuilder<T>& c) {
    c.Field("animator", &CinematicCast::animator);
    c.Field("followerSpriteRenderer", &CinematicCast::followerSpriteRenderer);
    c.Field("playerAudioSource", &CinematicCast::playerAudioSource);
    c.Field("followerAudioSource", &CinematicCast::followerAudioSource);
    c.Op("SetPlayerAnimation", &CinematicCast::SetPlayerAnimation);
    c.Op("SetPlayerWeight", &CinematicCast::SetPlayerWeight);
    c.Op("SetFollowerToBackground", &CinematicCast::SetFollowerToBackground);
    c.Op("PlayPlayerSound", &CinematicCast::PlayPlayerSound);
    c.Op("PlayFollowerSound", &CinematicCast::PlayFollowerSound);
  }

  void SetPlayerAnimation(int index);
  void SetPlayerWeight(float weight);
  void SetFollowerToBackground();
  void PlayPlayerSound(glow::AudioClipRef clip);
  void PlayFollowerSound(glow::AudioClipRef clip);

 protected:
  // Protected, so that a cast exists only as part of a derived cinematic.
  CinematicCast() = default;
};
