/*
 * Adds each press to the entry and keeps it only while it is a prefix of the code; a full match
 * loads the intro.
 */
#include "game/overworld/go_in.h"

#include "engine/scene/class_builder.h"
#include "game/core/game.h"

void GoIn::Describe(glow::ClassBuilder<GoIn>& c) {
  c.LoadsScene("Intro");
  c.Field("goInString", &GoIn::goInString);
  c.Field("goInStringCheck", &GoIn::goInStringCheck);
  c.Op("clicked", &GoIn::clicked);
}
GLOW_COMPONENT(GoIn)

void GoIn::clicked(const std::string& press) {
  if (goInString.empty()) return;
  // With the code ABA, the presses A, A empty the entry, and the next A counts as the first.
  goInStringCheck += press;
  if (goInStringCheck == goInString) {
    goInStringCheck.clear();
    Game::Get()->LoadLevel("Intro");
  } else if (goInString.rfind(goInStringCheck, 0) != 0) {
    goInStringCheck.clear();  // the wrong press is not kept
  }
}
