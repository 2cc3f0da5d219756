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
  // Editor fields (set in scene files).
  float speed = 1;  // share of the sideways gap to the camera closed per second
  bool moveable = true;  // follows the camera
  glow::Ref<glow::Animator> animator;  // bool parameter "fly", off on going in
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef audioGoInClip;  // played on going in

  static void Describe(glow::ClassBuilder<PlayerOnOverworld>& c);

  void Start() override;
  void FixedUpdate() override;
  void OverworldLevelChooserEventGoIn(OverworldLevelChooser* entrance);  // also by name
  void FollowCamera();
};
