#pragma once
// The status screen after a finished level: the time needed against the limit, the points,
// and one follower figure thrown across the screen per follower that reached the goal, each
// throw counted. When the last figure has flown the sign shows the result and the screen
// asks the GUI to fade back to the overworld.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/render/text_mesh.h"

class Game;
class GameData;

// On the controller object of the result screen.
class LevelStatus : public glow::Behaviour {
 public:
  static inline const std::string EVENT_FINISHED = "LevelStatusEventFinished";

  // Editor.
  glow::Color levelColor{1, 1, 1, 1};  // given to spriteMaterial at Start
  glow::MaterialRef spriteMaterial;
  glow::TemplateRef followerTemplate;  // one figure is made per follower home
  glow::Ref<glow::TextMesh> followerCountText, timeText, pointsText;
  glow::Ref<glow::ParticleSystem> wind;  // blows while figures are thrown
  glow::Ref<glow::AudioSource> windAudioSource;
  glow::Ref<glow::Animator> cameraAnimator, schildAnimator;  // bool "out"; int "animation"

  // Run time.
  Game* game = nullptr;
  GameData* gameData = nullptr;
  int followerToShoot = 0;  // count of figures made
  int followerShooted = 0;  // count of figures thrown so far
  bool finished = false;  // EVENT_FINISHED was sent

  static void Describe(glow::ClassBuilder<LevelStatus>& c);

  void Awake() override;
  void Start() override;
  // Event handlers, also by name.
  void GuiEventFadeToBlack();
  void FollowerOnStatusEventShooted();
  // Helpers.
  glow::Routine WaitForFinishStatus();
  glow::Routine FinishStatus();
  void Finish();

 private:
  void SetWind(bool on);
};
