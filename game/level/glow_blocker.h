#pragma once
// Scenery drawn only while the creature is inside its area: a glow that only the creature's
// presence wakes.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/level/touch_count.h"

class GlowBlocker : public glow::Behaviour {
 public:
  std::vector<glow::Ref<glow::Renderer>> render;

  static void Describe(glow::ClassBuilder<GlowBlocker>& c);
  void Start() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

 private:
  void ShowAll(bool on);
  TouchCount inside;
};
