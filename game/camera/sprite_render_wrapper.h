#pragma once
// For art whose sprite sits on a child: passes the child's "about to be drawn" notice
// ("OnWillRenderObject") up to its parents, so a behaviour on the parent can react to it.
#include "engine/scene/behaviour.h"

class SpriteRenderWrapper : public glow::Behaviour {
 public:
  static void Describe(glow::ClassBuilder<SpriteRenderWrapper>& c);

  void OnWillRenderObject();
};
