/*
 * Runs the intro's way out: the skip button and the clips' own call both end in
 * LoadFirstOverworld, which only announces the departure. The level is loaded later, when
 * GuiEventFadeToBlack arrives.
 */
#include "game/cinematics/intro.h"

#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/gui/gui.h"

void Intro::Describe(glow::ClassBuilder<Intro>& c) {
  c.NeedsInScene<Gui>().LoadsScene("Overworld-1", "overworld");
  CinematicCast::Describe(c);
  c.Op("WaitForDispatchEvents", &Intro::WaitForDispatchEvents);
  c.Op("LoadFirstOverworld", &Intro::LoadFirstOverworld);
  c.Op("GuiEventSkipButtonPressed", &Intro::GuiEventSkipButtonPressed);
  c.Op("GuiEventFadeToBlack", &Intro::GuiEventFadeToBlack);
}
GLOW_COMPONENT(Intro)

void Intro::Start() {
  EventHandler::AddEventListener("GuiEventFadeToBlack", this);
  EventHandler::AddEventListener("GuiEventSkipButtonPressed", this);
  StartRoutine(WaitForDispatchEvents());
}

glow::Routine Intro::WaitForDispatchEvents() {
  // Waiting for the end of the frame gives other objects starting in it time to add their
  // listeners.
  co_await glow::EndOfFrame();
  if (Game::Get()->GetGameData()->HasPlayData()) EventHandler::DispatchEvent(EVENT_INTRO_ALREADY_PLAYED);
}

void Intro::LoadFirstOverworld() {
  // A skip and the clip's own call may both come; only the first is announced.
  if (overworldLoaded) return;
  overworldLoaded = true;
  EventHandler::DispatchEvent(EVENT_LOAD_FIRST_OVERWORLD);
}

void Intro::GuiEventSkipButtonPressed() { LoadFirstOverworld(); }

void Intro::GuiEventFadeToBlack() { Game::Get()->LoadLevel("Overworld-1"); }
