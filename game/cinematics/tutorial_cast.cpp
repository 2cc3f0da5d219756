/*
 * Gives a clip and the GUI simple calls to drive the scene: an animator integer, three sound
 * sources, a tint and one way out. The skip button and the clip's end both reach TutorialDone,
 * which dispatches EVENT_LOAD_SCENE.
 */
#include "game/cinematics/tutorial_cast.h"

#include <utility>

#include "game/core/event_handler.h"
#include "game/gui/play_clip.h"

void TutorialCast::SetLittlePlayerAnimation(int index) {
  if (animator) animator->SetInteger("littlePlayer", index);
}

void TutorialCast::PlayEffectSound(glow::AudioClipRef clip) { PlayClip(audioSource.get(), std::move(clip)); }
void TutorialCast::PlayBigPlayerSound(glow::AudioClipRef clip) { PlayClip(bigPlayerAudioSource.get(), std::move(clip)); }
void TutorialCast::PlayLittlePlayerSound(glow::AudioClipRef clip) {
  PlayClip(littlePlayerAudioSource.get(), std::move(clip));
}

void TutorialCast::GuiEventSkipButtonPressed() { TutorialDone(); }

void TutorialCast::TutorialDone() { EventHandler::DispatchEvent(EVENT_LOAD_SCENE); }

void TutorialCast::SwitchColor() {
  if (spriteMaterial) spriteMaterial->SetColor(levelColor);
}

// Nothing in this class calls it, so a subclass must, after the bus was last cleared.
void TutorialCast::ListenToTheGui() {
  EventHandler::AddEventListener("GuiEventFadeToBlack", this);
  EventHandler::AddEventListener("GuiEventSkipButtonPressed", this);
}
