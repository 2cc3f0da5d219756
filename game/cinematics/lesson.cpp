/*
 * Sets the animator's "animation" number and loads the scene named in `sceneName`.
 */
#include "game/cinematics/lesson.h"

#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"

void Lesson::SetAnimation(int index) {
  if (animator) animator->SetInteger("animation", index);
}

void Lesson::LoadScene() { Game::Get()->LoadLevel(sceneName); }

void Lesson::SkipAnimationDone() { LoadScene(); }

// The name is taken by value, since the routine resumes after its caller has returned. An empty
// name offers no skip.
glow::Routine Lesson::OfferSkipWhenPlayed(std::string level) {
  co_await glow::EndOfFrame();
  if (!level.empty() && Game::Get()->GetGameData()->HasLevelData(level)) EventHandler::DispatchEvent(EVENT_ALREADY_PLAYED);
}
