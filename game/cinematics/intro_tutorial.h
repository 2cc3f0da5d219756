#pragma once
// The animated lesson just before a playable scene of the training world. A player who has
// played that scene before may skip it.
#include "game/cinematics/tutorial_cast.h"

class IntroTutorial : public TutorialCast {
 public:
  static void Describe(glow::ClassBuilder<IntroTutorial>& c);

  void Start() override;
  glow::Routine WaitForDispatchEvents();
  void GuiEventFadeToBlack();
};
