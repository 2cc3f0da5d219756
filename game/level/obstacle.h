#pragma once
// A door, gate or barrier that a trigger switches: its animation shows the state and its
// physics layer decides what still collides with it.
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Obstacle : public glow::Behaviour {
 public:
  bool invert = false;  // open on "MakeInactive" instead of "MakeActive"
  glow::Ref<glow::Animator> animator;  // may be empty; bool parameter "active"
  std::string activeLayer;    // physics layer while active; empty keeps the layer
  std::string inactiveLayer;  // physics layer while inactive; empty keeps the layer

  static void Describe(glow::ClassBuilder<Obstacle>& c);

  // Receiver messages of a trigger.
  void MakeActive();
  void MakeInactive();
  void Released() {}

 private:
  void Show(bool active);
};
