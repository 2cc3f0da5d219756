/*
 * Counts drawn frames and, each time a period of 1 / updateRate has built up, turns the count into
 * a rate and writes it to the label.
 */
#include "game/camera/fps.h"

#include <cmath>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"

void Fps::Describe(glow::ClassBuilder<Fps>& c) {
  c.Field("updateRate", &Fps::updateRate);
  c.Field("textPanel", &Fps::textPanel);
}
GLOW_COMPONENT(Fps)

void Fps::Update() {
  if (updateRate <= 0) return;
  // The real frame time: a slowed game still shows how fast it draws.
  accumulated += glow::GetTime().unscaledDeltaTime;
  const float period = 1 / updateRate;
  if (accumulated >= period) {
    // At 4 readings per second, 15 frames in a quarter second read as 60.
    lastRate = updateRate * static_cast<float>(frameCount);
    frameCount = 0;
    // The remainder carries over, so readings keep their average spacing.
    accumulated -= period;
    if (textPanel) textPanel->text = std::to_string(static_cast<int>(std::lround(lastRate)));
  }
  ++frameCount;
}
