/*
 * Derives the arm-round display afresh from the boss's state every frame, so the boss never has to
 * notify it. LateUpdate works out whether a round is on, how many arms are down and how much time
 * is left, then hands these to the marks, the ring and the ticking. Only the ring's original scale
 * and the last whole second are remembered between frames.
 */
#include "game/bosses/sucker_boss_signs.h"

#include <cmath>

#include "engine/scene/class_builder.h"
#include "game/bosses/sucker_boss.h"
#include "game/gui/play_clip.h"

void SuckerBossSigns::Describe(glow::ClassBuilder<SuckerBossSigns>& c) {
  c.Field("suckerBoss", &SuckerBossSigns::suckerBoss);
  c.Field("marks", &SuckerBossSigns::marks);
  c.Field("markOnColor", &SuckerBossSigns::markOnColor);
  c.Field("markOffColor", &SuckerBossSigns::markOffColor);
  c.Field("countdown", &SuckerBossSigns::countdown);
  c.Field("countdownCalmColor", &SuckerBossSigns::countdownCalmColor);
  c.Field("countdownHurryColor", &SuckerBossSigns::countdownHurryColor);
  c.Field("audioSource", &SuckerBossSigns::audioSource);
  c.Field("tickAudioClip", &SuckerBossSigns::tickAudioClip);
}
GLOW_COMPONENT(SuckerBossSigns)

void SuckerBossSigns::Start() {
  // Must be read before the LateUpdate below, which may already shrink the ring.
  if (countdown) countdownScale = countdown->transform().localScale();
  LateUpdate();
}

void SuckerBossSigns::LateUpdate() {
  const SuckerBoss* boss = suckerBoss.get();
  // While the arms are being reset the old count means nothing; the new order is on show.
  const bool inRound = boss && boss->IsInArmPhase() && !boss->IsDeactivating() && !boss->PlayerHasNoEnergy();
  const int knocked = inRound ? boss->ArmsTriggered() : 0;
  ShowMarks(inRound, knocked);
  // Before the first knock ArmTimeLeft stays at the full allowance, so no ring is shown. The limit
  // check also protects the division below.
  const bool running = inRound && knocked > 0 && boss->ArmTimeLimit() > 0;
  const float left = running ? boss->ArmTimeLeft() : 0;
  ShowCountdown(running, running ? left / boss->ArmTimeLimit() : 0);
  Tick(left);
}

void SuckerBossSigns::ShowMarks(bool shown, int lit) {
  for (size_t i = 0; i < marks.size(); ++i) {
    glow::SpriteRenderer* mark = marks[i].get();
    if (!mark) continue;
    mark->object()->SetActive(shown);
    mark->color = static_cast<int>(i) < lit ? markOnColor : markOffColor;
  }
}

void SuckerBossSigns::ShowCountdown(bool shown, float fraction) {
  if (!countdown) return;
  countdown->object()->SetActive(shown);
  if (!shown) return;
  countdown->color = glow::Lerp(countdownHurryColor, countdownCalmColor, fraction);
  const float s = 0.35f + 0.65f * fraction;  // never shrinks out of sight before it runs out
  countdown->transform().SetLocalScale({countdownScale.x * s, countdownScale.y * s, countdownScale.z});
}

void SuckerBossSigns::Tick(float secondsLeft) {
  const int whole = static_cast<int>(std::ceil(secondsLeft));
  if (whole > 0 && whole <= kTickSeconds && whole != lastTick) PlayClip(audioSource.get(), tickAudioClip);
  lastTick = whole;
}
