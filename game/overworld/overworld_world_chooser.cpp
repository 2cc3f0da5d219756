/*
 * Lights a portal while the creature is in its trigger and turns a press of its button into an
 * event carrying the name of the scene to go to. Both trigger callbacks share one helper, which
 * ignores other contacts and a portal that is not open yet. Nothing here loads the scene: that is
 * left to whoever listens for the event.
 */
#include "game/overworld/overworld_world_chooser.h"

#include "engine/scene/class_builder.h"
#include "game/core/event_handler.h"
#include "game/gui/play_clip.h"
#include "game/overworld/creature_contact.h"
#include "game/overworld/overworld_level_chooser.h"

void OverworldWorldChooser::Describe(glow::ClassBuilder<OverworldWorldChooser>& c) {
  c.Field("sceneName", &OverworldWorldChooser::sceneName).NamesScene("overworld|cinematic");
  c.Field("preOverworldLevelChooser", &OverworldWorldChooser::preOverworldLevelChooser);
  c.Field("animator", &OverworldWorldChooser::animator);
  c.Field("audioSource", &OverworldWorldChooser::audioSource);
  c.Field("clickAudioClip", &OverworldWorldChooser::clickAudioClip);
  c.Field("activateAudioClip", &OverworldWorldChooser::activateAudioClip);
  c.Op("OnClick", &OverworldWorldChooser::OnClick);
  c.Op("PlayAudio", &OverworldWorldChooser::PlayAudio);
}
GLOW_COMPONENT(OverworldWorldChooser)

bool OverworldWorldChooser::IsOpen() const {
  // With no preceding entrance assigned the portal stays dark. Otherwise that entrance must be
  // active as well as played.
  const OverworldLevelChooser* pre = preOverworldLevelChooser.get();
  return pre && pre->IsActive() && pre->LevelHasBeenPlayed();
}

void OverworldWorldChooser::OnTriggerEnter(const glow::Contact& contact) { Light(contact, true); }
void OverworldWorldChooser::OnTriggerExit(const glow::Contact& contact) { Light(contact, false); }

void OverworldWorldChooser::Light(const glow::Contact& contact, bool on) {
  if (!IsCreatureContact(contact) || !IsOpen()) return;
  if (animator) animator->SetBool("active", on);
  PlayAudio(activateAudioClip);
}

// Whether the button can be reached at all is up to the portal's animation.
void OverworldWorldChooser::OnClick() {
  // Returning first also leaves the clicked flag, the animation and the sound untouched, so
  // listeners are not sent an empty name.
  if (sceneName.empty()) return;
  clicked = true;
  if (animator) animator->SetTrigger("click");
  PlayAudio(clickAudioClip);
  EventHandler::DispatchEvent(EVENT_GO_TO_WORLD, sceneName);
}

void OverworldWorldChooser::PlayAudio(glow::AudioClipRef clip) { PlayClip(audioSource.get(), std::move(clip)); }
