#include "game/overworld/overworld_level_switcher.h"

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "game/gui/play_clip.h"
#include "game/overworld/creature_contact.h"
#include "game/overworld/map_colors.h"

void OverworldLevelSwitcher::Describe(glow::ClassBuilder<OverworldLevelSwitcher>& c) {
  c.Field("levelColor", &OverworldLevelSwitcher::levelColor);
  c.Field("backgroundColor", &OverworldLevelSwitcher::backgroundColor);
  c.Field("spriteMaterial", &OverworldLevelSwitcher::spriteMaterial);
  c.Field("backgroundMaterial", &OverworldLevelSwitcher::backgroundMaterial);
  c.Field("musicClip", &OverworldLevelSwitcher::musicClip);
  c.Field("musicAudioSource", &OverworldLevelSwitcher::musicAudioSource);
}
GLOW_COMPONENT(OverworldLevelSwitcher)

void OverworldLevelSwitcher::Update() {
  if (setLevelColor)
    FadeMapColors(spriteMaterial, backgroundMaterial, levelColor, backgroundColor, glow::GetTime().deltaTime);
}

void OverworldLevelSwitcher::OnTriggerEnter(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  setLevelColor = true;
  if (musicClip) PlayClip(musicAudioSource.get(), musicClip);  // a zone without music keeps the map's
}

// The colours stay where the fade left them and the music stays the zone's: the next zone
// the creature enters takes over from there.
void OverworldLevelSwitcher::OnTriggerExit(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  setLevelColor = false;
}
