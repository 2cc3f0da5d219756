#pragma once
// The creature on an overworld map. It does not walk by itself: it floats after the camera
// with a lag, tilting against its motion, and so reaches the entrances the camera comes to.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class OverworldLevelChooser;

class PlayerOnOverworld : public glow::Behaviour {
 public:
  float speed = 1;
  bool moveable = true;
  glow::Ref<glow::Animator> animator;
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef audioGoInClip;

  static void Describe(glow::ClassBuilder<PlayerOnOverworld>& c);

  void Start() override;
  void OverworldLevelChooserEventGoIn(OverworldLevelChooser* entrance);
  void FixedUpdate() override;
  void FollowCamera();
};
