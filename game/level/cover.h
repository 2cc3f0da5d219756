#pragma once
// Foreground scenery that fades away while the creature is behind it, on its own or riding a
// carrier, so the player never loses sight of it.
#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/level/touch_count.h"

class Cover : public glow::Behaviour {
 public:
  glow::Ref<glow::Animator> animator;  // bool "hide"

  static void Describe(glow::ClassBuilder<Cover>& c);
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;
  void Hide();
  void Show();

 private:
  TouchCount inside;  // what hides the cover, counted once each
};
