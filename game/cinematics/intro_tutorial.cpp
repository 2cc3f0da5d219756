/*
 * Listens to the GUI, offers the skip when the scene in `sceneName` has been played before, and
 * loads that same scene once the fade is done.
 */
#include "game/cinematics/intro_tutorial.h"

void IntroTutorial::Describe(glow::ClassBuilder<IntroTutorial>& c) {
  TutorialCast::Describe(c);
  c.Op("WaitForDispatchEvents", &IntroTutorial::WaitForDispatchEvents);
  c.Op("GuiEventFadeToBlack", &IntroTutorial::GuiEventFadeToBlack);
}
GLOW_COMPONENT(IntroTutorial)

void IntroTutorial::Start() {
  ListenToTheGui();
  StartRoutine(WaitForDispatchEvents());
}

glow::Routine IntroTutorial::WaitForDispatchEvents() { return OfferSkipWhenPlayed(sceneName); }

void IntroTutorial::GuiEventFadeToBlack() { LoadScene(); }
