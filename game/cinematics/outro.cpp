/*
 * Averages the cleared percentage over the recorded worlds, shows it, and sets the animator's
 * "done" flag on a full clear. Leaving takes two steps: LoadFirstOverworld or LoadSpecialOverworld
 * dispatches an event, and the map itself is loaded when GuiEventFadeToBlack arrives.
 * `specialOverworld` carries the choice between the two steps.
 */
#include "game/cinematics/outro.h"

#include <utility>

#include "engine/runtime/report.h"
#include "engine/scene/scene_loader.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/gui/gui.h"
#include "game/gui/number_text.h"
#include "game/gui/play_clip.h"

namespace {
const char* const kSpecialOverworld = "Overworld-S";
}  // namespace

void Outro::Describe(glow::ClassBuilder<Outro>& c) {
  c.NeedsInScene<Gui>().LoadsScene("Overworld-1", "overworld");
  CinematicCast::Describe(c);
  c.Field("fxAudioSource", &Outro::fxAudioSource);
  c.Field("clearRateUiText", &Outro::clearRateUiText);
  c.Op("CalcClearRate", &Outro::CalcClearRate);
  c.Op("LoadFirstOverworld", &Outro::LoadFirstOverworld);
  c.Op("LoadSpecialOverworld", &Outro::LoadSpecialOverworld);
  c.Op("PlayFxSound", &Outro::PlayFxSound);
  c.Op("GuiEventFadeToBlack", &Outro::GuiEventFadeToBlack);
}
GLOW_COMPONENT(Outro)

void Outro::Start() {
  EventHandler::AddEventListener("GuiEventFadeToBlack", this);
  StartRoutine(CalcClearRate());
}

glow::Routine Outro::CalcClearRate() {
  co_await glow::EndOfFrame();
  float sum = 0;
  int counted = 0;
  for (const auto& world : Game::Get()->GetGameData()->GetOverworldDataAsArray()) {
    // The special world is left out of both sum and count, so it cannot pull the rate below 100.
    if (!world || world->name == kSpecialOverworld) continue;
    sum += world->levelPercent;
    ++counted;
  }
  // With no world on record yet there is nothing cleared, rather than 0 / 0.
  clearRate = counted > 0 ? sum / static_cast<float>(counted) : 0;
  // An average of floats can end just under 100, so anything above 99.8 counts as full: worlds at
  // 100, 100 and 99.7 average 99.9 and show as 100, while 100 and 80 give 90.
  if (clearRate > 99.8f) {
    clearRate = 100;
    if (animator) animator->SetBool("done", true);
  }
  if (clearRateUiText) clearRateUiText->text = FloorText(clearRate) + "%";
  glow::ReportNote("clearRate", FloorText(clearRate) + "%");
}

void Outro::LoadFirstOverworld() { EventHandler::DispatchEvent(EVENT_LOAD_FIRST_OVERWORLD); }

void Outro::LoadSpecialOverworld() {
  // Both ways out send the same event, so this flag is all that tells them apart; it must be set
  // before the dispatch, in case the fade's answer comes at once.
  specialOverworld = true;
  EventHandler::DispatchEvent(EVENT_LOAD_FIRST_OVERWORLD);
}

void Outro::PlayFxSound(glow::AudioClipRef clip) { PlayClip(fxAudioSource.get(), std::move(clip)); }

void Outro::GuiEventFadeToBlack() {
  GameData* store = Game::Get()->GetGameData();
  // The current level is cleared before the map loads, so that no level counts as current there.
  store->SetCurrentLevel(std::string("none"));
  // Until the special world is built, a full clear goes back to world 1's map like any other
  // ending, rather than to whichever map was current.
  const bool special = specialOverworld && glow::SceneExists(kSpecialOverworld);
  Game::Get()->LoadLevel(special ? kSpecialOverworld : "Overworld-1", Game::Otherwise::CurrentOverworld);
}
