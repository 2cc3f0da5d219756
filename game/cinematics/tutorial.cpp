/*
 * Plays a lesson over a scrolling background, with voices and turbine particles started by its
 * clips. Finishing and skipping both dispatch EVENT_LOAD_SCENE, and the next scene is loaded only
 * when GuiEventFadeToBlack comes back. Two names are in play: `levelName` decides whether the skip
 * is offered, and the inherited `sceneName` is where the lesson leads.
 */
#include "game/cinematics/tutorial.h"

#include <utility>

#include "engine/runtime/engine.h"
#include "game/core/event_handler.h"
#include "game/gui/play_clip.h"

namespace {
const char* const kScrollingTexture = "_MainTex";
}  // namespace

void Tutorial::Describe(glow::ClassBuilder<Tutorial>& c) {
  Lesson::Describe(c);
  c.Field("playerAudioSource", &Tutorial::playerAudioSource);
  c.Field("followerAudioSource", &Tutorial::followerAudioSource);
  c.Field("turbineParticleA", &Tutorial::turbineParticleA);
  c.Field("turbineParticleB", &Tutorial::turbineParticleB);
  c.Field("backgroundMaterial", &Tutorial::backgroundMaterial);
  c.Field("backgroundScrollSpeed", &Tutorial::backgroundScrollSpeed);
  c.Field("levelName", &Tutorial::levelName).NamesScene("level");
  c.Op("PlayPlayerSound", &Tutorial::PlayPlayerSound);
  c.Op("PlayFollowerSound", &Tutorial::PlayFollowerSound);
  c.Op("PlayTurbinenParticle", &Tutorial::PlayTurbinenParticle);
  c.Op("StopTurbinenParticle", &Tutorial::StopTurbinenParticle);
  c.Op("GuiEventFadeToBlack", &Tutorial::GuiEventFadeToBlack);
  c.Op("GuiEventSkipButtonPressed", &Tutorial::GuiEventSkipButtonPressed);
  c.Op("TutorialDone", &Tutorial::TutorialDone);
}
GLOW_COMPONENT(Tutorial)

void Tutorial::Start() {
  EventHandler::AddEventListener("GuiEventFadeToBlack", this);
  EventHandler::AddEventListener("GuiEventSkipButtonPressed", this);
  // The scroll is written into the material itself, so y is set back to 0 for each start to begin
  // at the same place; x is kept.
  if (backgroundMaterial) {
    const glow::Vec2 offset = backgroundMaterial->GetTextureOffset(kScrollingTexture);
    backgroundMaterial->SetTextureOffset(kScrollingTexture, {offset.x, 0});
  }
  StartRoutine(OfferSkipWhenPlayed(levelName));
}

void Tutorial::FixedUpdate() {
  if (!backgroundMaterial) return;
  glow::Vec2 offset = backgroundMaterial->GetTextureOffset(kScrollingTexture);
  // Scaled by the step's length, so the speed is in texture heights per second: 0.5 over a 0.02 s
  // step adds 0.01.
  offset.y += backgroundScrollSpeed * glow::GetTime().deltaTime;
  backgroundMaterial->SetTextureOffset(kScrollingTexture, offset);
}

void Tutorial::PlayPlayerSound(glow::AudioClipRef clip) { PlayClip(playerAudioSource.get(), std::move(clip)); }
void Tutorial::PlayFollowerSound(glow::AudioClipRef clip) { PlayClip(followerAudioSource.get(), std::move(clip)); }

void Tutorial::PlayTurbinenParticle() {
  // Either turbine may be unset; the other still plays.
  for (glow::ParticleSystem* turbine : {turbineParticleA.get(), turbineParticleB.get()})
    if (turbine) turbine->Play();
}

void Tutorial::StopTurbinenParticle() {
  for (glow::ParticleSystem* turbine : {turbineParticleA.get(), turbineParticleB.get()})
    if (turbine) turbine->Stop();
}

void Tutorial::GuiEventFadeToBlack() { LoadScene(); }

void Tutorial::GuiEventSkipButtonPressed() {
  // The animator is switched before the event goes out, so listeners find the skip animation
  // already chosen.
  SetAnimation(1);
  EventHandler::DispatchEvent(EVENT_LOAD_SCENE);
}

// The lesson's natural end sends the same event as a skip but leaves the animation alone.
void Tutorial::TutorialDone() { EventHandler::DispatchEvent(EVENT_LOAD_SCENE); }
