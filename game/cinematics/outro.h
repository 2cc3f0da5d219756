#pragma once
// The closing cinematic: it shows how much of the game the player has cleared and, when all
// of it, may lead on into the special world; otherwise back to the first overworld.
#include <string>

#include "engine/render/text_mesh.h"
#include "game/cinematics/cinematic_cast.h"

class Outro : public CinematicCast {
 public:
  static inline const std::string EVENT_LOAD_FIRST_OVERWORLD = "IntroEventLoadFirstOverworld";

  glow::Ref<glow::AudioSource> fxAudioSource;
  glow::Ref<glow::TextMesh> clearRateUiText;

  float clearRate = 0;
  bool specialOverworld = false;

  static void Describe(glow::ClassBuilder<Outro>& c);

  void Start() override;
  glow::Routine CalcClearRate();
  void LoadFirstOverworld();
  void LoadSpecialOverworld();
  void PlayFxSound(glow::AudioClipRef clip);
  void GuiEventFadeToBlack();
};
