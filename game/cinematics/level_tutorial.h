#pragma once
// The controller of a training world scene: like a simple cinematic's, it starts the scene
// with an empty event bus and tints the scene's sprites.
#include "game/gui/level_intro.h"

class LevelTutorial : public LevelIntro {
 public:
  static void Describe(glow::ClassBuilder<LevelTutorial>& c) {
    LevelIntro::Describe(c);
    c.Controls("tutorial");
  }
};
