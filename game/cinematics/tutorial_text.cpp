/*
 * Fades a text from startColor to endColor after a creature has entered its trigger. The two
 * Player events keep hasLight current, OnTriggerEnter tests it and latches changeColor, and Update
 * then moves the colour frame by frame until it equals the end.
 */
#include "game/cinematics/tutorial_text.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/core/event_handler.h"
#include "game/level/player.h"
#include "game/overworld/creature_contact.h"

namespace {
// Below this the eye sees no difference; the colour then lands on its end exactly.
constexpr float kColorClose = 1.0f / 512;

float TowardsColor(float from, float to, float share) {
  const float next = from + (to - from) * share;
  // A share of the remaining way would only creep closer; landing on the end lets Update's
  // equality test stop the fade.
  return std::fabs(to - next) < kColorClose ? to : next;
}
}  // namespace

void TutorialText::Describe(glow::ClassBuilder<TutorialText>& c) {
  c.Field("text", &TutorialText::text);
  c.Field("startColor", &TutorialText::startColor);
  c.Field("endColor", &TutorialText::endColor);
  c.Field("checkLight", &TutorialText::checkLight);
  c.Field("needsLight", &TutorialText::needsLight);
  c.Op(Player::EVENT_NO_ENERGY, &TutorialText::PlayerEventNoEnergy);
  c.Op(Player::EVENT_CHARGING, &TutorialText::PlayerEventCharging);
}
GLOW_COMPONENT(TutorialText)

void TutorialText::Start() {
  if (text) text->color = startColor;
  EventHandler::AddEventListener(Player::EVENT_NO_ENERGY, this);
  EventHandler::AddEventListener(Player::EVENT_CHARGING, this);
}

void TutorialText::Update() {
  if (!changeColor || !text || text->color == endColor) return;
  // At 0.02 s a frame the share is 0.1, so a channel going from 1 to 0 reads 0.9, then 0.81. The
  // clamp keeps frames longer than 0.2 s from overshooting.
  const float share = std::clamp(glow::GetTime().deltaTime * 5, 0.0f, 1.0f);
  glow::Color& c = text->color;
  c = {TowardsColor(c.r, endColor.r, share), TowardsColor(c.g, endColor.g, share), TowardsColor(c.b, endColor.b, share),
       TowardsColor(c.a, endColor.a, share)};
}

void TutorialText::OnTriggerEnter(const glow::Contact& contact) {
  if (!IsCreatureContact(contact)) return;
  // An entry in the wrong light state is not remembered; the creature has to enter again.
  if (!checkLight || hasLight == needsLight) changeColor = true;
}

void TutorialText::PlayerEventNoEnergy() { hasLight = false; }
void TutorialText::PlayerEventCharging() { hasLight = true; }
