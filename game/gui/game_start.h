#pragma once
// The title scene's controller: plays the title, waits for the start button (or the back key,
// which quits), lets the games service sign the player in again, then fades out into the
// intro on a first start or into the overworld the player was last on.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class Game;
class GameData;

// On the controller object of the title screen.
class GameStart : public glow::Behaviour {
 public:
  static inline const std::string EVENT_GAME_STARTED = "GameStartEventGameStarted";
  static inline const std::string EVENT_GAME_TITLE_ANIMATION_DONE = "GameStartEventGameTitleAnimationDone";

  // Editor.
  int targetFrameRate = -1;  // 0 or less keeps the platform's rate
  glow::Ref<glow::AudioSource> audioSource;  // the title music; fades out once the game starts

  // Run time.
  Game* game = nullptr;
  GameData* gameData = nullptr;
  bool gameStarted = false;  // the start button was pressed
  bool gameQuit = false;  // the quit button was pressed: the game ends on the next frame

  static void Describe(glow::ClassBuilder<GameStart>& c);

  void Awake() override;
  void Update() override;
  void Start() override;

  // Event handlers and by-name operations.
  void PlayAudio(glow::AudioClipRef clip);
  glow::Routine SocialServiceDone();
  void GuiEventFadeToBlack();
  void GuiEventQuitButtonPressed();
  void GuiEventGameStartButtonPressed();
  void TitleAnimationDone();
};
