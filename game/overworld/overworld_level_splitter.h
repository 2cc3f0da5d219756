#pragma once
// A world gate on an overworld map: a barrier before a group of entrances that lets the
// creature through once the player has rescued enough followers over all worlds. Refused,
// it shakes its head; let through, it opens, and the entrance behind it comes alive. Once
// that entrance has been played the gate stays open for good.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class OverworldLevelChooser;

class OverworldLevelSplitter : public glow::Behaviour {
 public:
  // "ani"
  static constexpr int MISS_IN = 0, MISS_OUT = 1, CLEAR_IN = 2, CLEAR_OUT = 3, CLEAR_STATE = 4;

  static inline const std::string EVENT_CLEAR = "OverworldLevelSplitterEventClear";
  static inline const std::string EVENT_CLEARED = "OverworldLevelSplitterEventCleared";

  // Editor.
  int followerNeeded = 1;  // rescued followers, all worlds together
  glow::Ref<glow::TextMesh> text;
  glow::Ref<glow::Animator> animator;
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef audioClipMiss;
  glow::Ref<OverworldLevelChooser> nextOverworldLevelChooser;

  // Run time.
  int followerInGoal = 0;  // the latest total from the overworld controller
  bool justCleared = false;  // opened during this visit of the map
  bool hasPlayer = false;

  static void Describe(glow::ClassBuilder<OverworldLevelSplitter>& c);

  void Start() override;
  bool IsAlreadyCleared() const;
  bool JustCleared() const { return justCleared; }
  bool IsCleared() const { return justCleared || IsAlreadyCleared(); }
  void SetClearState();
  void LevelOverworldEventFollowerInGoalChanged(int followers);
  void ClearAnimationDone();
  void OnTriggerExit(const glow::Contact& contact) override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void CheckClearState();
  void PlayAudio(glow::AudioClipRef clip);
  void PlayMissSound() { PlayAudio(audioClipMiss); }

 private:
  void SetAni(int value);
};
