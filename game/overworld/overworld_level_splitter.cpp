#include "game/overworld/overworld_level_splitter.h"

#include "engine/scene/class_builder.h"
#include "game/core/event_handler.h"
#include "game/gui/play_clip.h"
#include "game/overworld/creature_contact.h"
#include "game/overworld/level_overworld.h"
#include "game/overworld/overworld_level_chooser.h"

void OverworldLevelSplitter::Describe(glow::ClassBuilder<OverworldLevelSplitter>& c) {
  c.Field("followerNeeded", &OverworldLevelSplitter::followerNeeded);
  c.Field("text", &OverworldLevelSplitter::text);
  c.Field("animator", &OverworldLevelSplitter::animator);
  c.Field("audioSource", &OverworldLevelSplitter::audioSource);
  c.Field("audioClipMiss", &OverworldLevelSplitter::audioClipMiss);
  c.Field("nextOverworldLevelChooser", &OverworldLevelSplitter::nextOverworldLevelChooser);
  c.Op(LevelOverworld::EVENT_FOLLOWER_IN_GOAL_CHANGED, &OverworldLevelSplitter::LevelOverworldEventFollowerInGoalChanged);
  c.Op("ClearAnimationDone", &OverworldLevelSplitter::ClearAnimationDone);
  c.Op("PlayAudio", &OverworldLevelSplitter::PlayAudio);
  c.Op("PlayMissSound", &OverworldLevelSplitter::PlayMissSound);
}
GLOW_COMPONENT(OverworldLevelSplitter)

void OverworldLevelSplitter::Start() {
  if (text) text->text = std::to_string(followerNeeded);
  SetClearState();
  EventHandler::AddEventListener(LevelOverworld::EVENT_FOLLOWER_IN_GOAL_CHANGED, this);
}

// Played, or just left for: coming back from the level behind the gate counts even before
// the level has a record (a run left by time-out writes none).
bool OverworldLevelSplitter::IsAlreadyCleared() const {
  const OverworldLevelChooser* next = nextOverworldLevelChooser.get();
  return next && (next->LevelHasBeenPlayed() || next->LevelHasLastBeenPlayed());
}

void OverworldLevelSplitter::SetClearState() {
  if (IsAlreadyCleared()) SetAni(CLEAR_STATE);
}

void OverworldLevelSplitter::LevelOverworldEventFollowerInGoalChanged(int followers) {
  followerInGoal = followers;
  SetClearState();
}

void OverworldLevelSplitter::ClearAnimationDone() { EventHandler::DispatchEvent(EVENT_CLEARED, this); }

void OverworldLevelSplitter::OnTriggerEnter(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  hasPlayer = true;
  CheckClearState();
}

void OverworldLevelSplitter::OnTriggerExit(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  hasPlayer = false;
  // An open gate stays open, even when the total has fallen below the need since.
  if (!IsCleared() && followerInGoal < followerNeeded) SetAni(MISS_OUT);
}

// The refusal animation plays the miss sound itself (PlayMissSound), at its own moment.
void OverworldLevelSplitter::CheckClearState() {
  if (IsCleared()) return;
  if (followerInGoal < followerNeeded) {
    SetAni(MISS_IN);
    return;
  }
  justCleared = true;
  SetAni(CLEAR_IN);
  EventHandler::DispatchEvent(EVENT_CLEAR, this);
}

void OverworldLevelSplitter::PlayAudio(glow::AudioClipRef clip) { PlayClip(audioSource.get(), std::move(clip)); }

void OverworldLevelSplitter::SetAni(int value) {
  if (animator) animator->SetInteger("ani", value);
}
