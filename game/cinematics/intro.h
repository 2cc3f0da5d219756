#pragma once
// The opening cinematic. Its animation does the telling; this behaviour answers the clips'
// calls, offers the skip button to a player who has played before, and goes on to the first
// overworld once the GUI has faded out.
#include <string>

#include "game/cinematics/cinematic_cast.h"

class Intro : public CinematicCast {
 public:
  static inline const std::string EVENT_LOAD_FIRST_OVERWORLD = "IntroEventLoadFirstOverworld";
  static inline const std::string EVENT_INTRO_ALREADY_PLAYED = "IntroEventIntroAlreadyPlayed";

  bool overworldLoaded = false;

  static void Describe(glow::ClassBuilder<Intro>& c);

  void Start() override;
  glow::Routine WaitForDispatchEvents();
  void LoadFirstOverworld();
  void GuiEventSkipButtonPressed();
  void GuiEventFadeToBlack();
};
