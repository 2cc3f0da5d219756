/*
 * Runs the title scene up to the load of the next one. Awake fetches the shared Game and GameData
 * and clears the EventHandler, then Start registers for four events named like Ops in Describe. A
 * start press sets gameStarted, on which Update fades the music, and the fade-to-black event picks
 * the scene to load. Quitting also ends in Update, by the gameQuit flag or the back button.
 */
#include "game/gui/game_start.h"

#include <algorithm>
#include <memory>

#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/gui/gui.h"
#include "game/gui/play_clip.h"

void GameStart::Describe(glow::ClassBuilder<GameStart>& c) {
  c.Controls("title").NeedsInScene<Gui>();
  c.LoadsScene("Intro", "cinematic").LoadsScene("Overworld-1", "overworld");
  c.Field("targetFrameRate", &GameStart::targetFrameRate);
  c.Field("audioSource", &GameStart::audioSource);
  c.Op("PlayAudio", &GameStart::PlayAudio);
  c.Op("SocialServiceDone", &GameStart::SocialServiceDone);
  c.Op("GuiEventFadeToBlack", &GameStart::GuiEventFadeToBlack);
  c.Op("GuiEventQuitButtonPressed", &GameStart::GuiEventQuitButtonPressed);
  c.Op("GuiEventGameStartButtonPressed", &GameStart::GuiEventGameStartButtonPressed);
  c.Op("TitleAnimationDone", &GameStart::TitleAnimationDone);
}
GLOW_COMPONENT(GameStart)

void GameStart::PlayAudio(glow::AudioClipRef clip) { PlayClip(audioSource.get(), std::move(clip)); }

void GameStart::Awake() {
  // Zero or a negative rate leaves the platform's own setting alone.
  if (targetFrameRate > 0)
    if (auto* platform = glow::Platform::current()) platform->SetTargetFrameRate(targetFrameRate);
  game = Game::Get();
  gameData = game->GetGameData();
  // Has to come before Start adds its listeners, or they would be cleared as well.
  EventHandler::Clear();
}

void GameStart::Start() {
  EventHandler::AddEventListener("SocialServiceDone", this);
  EventHandler::AddEventListener("GuiEventFadeToBlack", this);
  EventHandler::AddEventListener("GuiEventQuitButtonPressed", this);
  EventHandler::AddEventListener("GuiEventGameStartButtonPressed", this);
}

void GameStart::Update() {
  // The music fades out over ten frames once the game starts.
  if (gameStarted && audioSource && audioSource->volume > 0)
    audioSource->volume = std::max(0.0f, audioSource->volume - 0.1f);
  if (gameQuit || glow::GetInput().backPressed()) {
    glow::Engine::current()->Quit();
    if (auto* platform = glow::Platform::current()) platform->Quit();
  }
}

glow::Routine GameStart::SocialServiceDone() {
  // A coroutine, so the quarter second passes without holding up the frame; the event follows it.
  co_await glow::Wait(0.25f);
  EventHandler::DispatchEvent(EVENT_GAME_STARTED, std::make_shared<Boolean>(true));
}

// The title has faded out and hidden its buttons: whatever cannot be opened, the player
// goes on into the first world rather than back to a title that would fail the same way.
void GameStart::GuiEventFadeToBlack() {
  if (!gameData->HasPlayData()) {
    game->LoadLevel("Intro", Game::Otherwise::CurrentOverworld);
    return;
  }
  // With progress on record the intro is skipped.
  game->LoadCurrentOverworld();
}

void GameStart::GuiEventQuitButtonPressed() { gameQuit = true; }

void GameStart::GuiEventGameStartButtonPressed() {
  // Further presses are ignored, so the login event goes out once per title scene.
  if (gameStarted) return;
  EventHandler::DispatchEvent("SocialServiceLoginOnStart", std::string());
  gameStarted = true;
}

void GameStart::TitleAnimationDone() {
  // Passes the end of the animation on as an event, so listeners need no link to this component.
  EventHandler::DispatchEvent(EVENT_GAME_TITLE_ANIMATION_DONE, std::make_shared<Boolean>(true));
}
