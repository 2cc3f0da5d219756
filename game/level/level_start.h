#pragma once
// The start pad: holds the creature until the user taps it, then announces the start of play.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Player;

// On the start pad of every level.
class LevelStart : public glow::Behaviour {
 public:
  static inline const std::string EVENT_STARTED = "LevelStartEventStarted";
  // How close to the pad's centre, in world units, a tap must land.
  static constexpr float kTapRadius = 1.0f;

  // --- Editor fields (set in scene files) ---
  glow::Ref<glow::Animator> levelStartAnimator;  // bool parameter "levelstarted"
  glow::Ref<glow::AudioSource> audioSourceRaus;  // the creature leaving the pad

  // --- Run-time state ---
  bool levelStarted = false;  // the pad was tapped
  glow::Ref<Player> player;  // held on the pad until the tap

  static void Describe(glow::ClassBuilder<LevelStart>& c);

  // Engine calls, then helpers.
  void Start() override;
  void LateUpdate() override;

  glow::Routine StartUp();
  void WaitForPlayerInteraction();
  void LevelStarted();
};
