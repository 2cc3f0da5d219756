#pragma once
// What the sucker boss's arm rounds show above the mother: one mark per arm the round needs,
// lit as the arms are knocked in the right order, and a ring that shrinks from green to red
// while the time for the next knock runs out, ticking through its last seconds.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class SuckerBoss;

class SuckerBossSigns : public glow::Behaviour {
 public:
  // The ticking starts this many seconds before the arms light up again.
  static constexpr int kTickSeconds = 3;

  glow::Ref<SuckerBoss> suckerBoss;
  std::vector<glow::Ref<glow::SpriteRenderer>> marks;
  glow::Color markOnColor{1, 0.85f, 0.4f, 1};
  glow::Color markOffColor{0.55f, 0.45f, 0.65f, 0.6f};
  glow::Ref<glow::SpriteRenderer> countdown;
  glow::Color countdownCalmColor{0.5f, 1, 0.7f, 0.9f};
  glow::Color countdownHurryColor{1, 0.25f, 0.25f, 1};
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef tickAudioClip;

  static void Describe(glow::ClassBuilder<SuckerBossSigns>& c);

  void Start() override;
  void LateUpdate() override;

 private:
  void ShowMarks(bool shown, int lit);
  void ShowCountdown(bool shown, float fraction);
  void Tick(float secondsLeft);

  glow::Vec3 countdownScale{1, 1, 1};
  int lastTick = 0;
};
