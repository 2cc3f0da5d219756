#pragma once
// A decoration of an overworld map (the rolled-out map itself) that opens and rolls up with
// the GUI's letterbox: it comes in when the bars leave and goes when they close.
#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Map : public glow::Behaviour {
 public:
  glow::Ref<glow::Animator> animator;  // triggers "start" and "end"

  static void Describe(glow::ClassBuilder<Map>& c);

  void Start() override;
  void GuiEventCinematicFrom();
  void GuiEventCinematicTo();
};
