#pragma once
// The scene after the training level: it books the run into the training level's record
// (saved at once, so a skip loses nothing), plays the ending for a full or a partial rescue,
// reports the training achievement and goes back to the overworld the player came from.
#include <memory>

#include "game/cinematics/tutorial_cast.h"

class LevelData;

class OutroTutorial : public TutorialCast {
 public:
  static void Describe(glow::ClassBuilder<OutroTutorial>& c);

  void Start() override;
  glow::Routine WaitForDispatchEvents();
  void GuiEventFadeToBlack();

 private:
  bool firstTimeBeaten = false;  // a first finish or a new best: no skip
  std::shared_ptr<LevelData> levelData;
};
