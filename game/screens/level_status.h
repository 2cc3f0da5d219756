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

class LevelStatus : public glow::Behaviour {
 public:
  static inline const std::string EVENT_FINISHED = "LevelStatusEventFinished";

  glow::Color levelColor{1, 1, 1, 1};
  glow::MaterialRef spriteMaterial;
  glow::TemplateRef followerTemplate;
  glow::Ref<glow::TextMesh> followerCountText, timeText, pointsText;
  glow::Ref<glow::ParticleSystem> wind;
  glow::Ref<glow::AudioSource> windAudioSource;
  glow::Ref<glow::Animator> cameraAnimator, schildAnimator;

  Game* game = nullptr;
  GameData* gameData = nullptr;
  int followerToShoot = 0;
  int followerShooted = 0;
  bool finished = false;

  static void Describe(glow::ClassBuilder<LevelStatus>& c);

  void Awake() override;
  void Start() override;
  void GuiEventFadeToBlack();
  void FollowerOnStatusEventShooted();
  glow::Routine WaitForFinishStatus();
  glow::Routine FinishStatus();
  void Finish();

 private:
  void SetWind(bool on);
};
