#pragma once
// The goal's row of lamps, lit and dimmed together.
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Lights : public glow::Behaviour {
 public:
  // Editor fields (set in scene files).
  std::vector<glow::Ref<glow::SpriteRenderer>> lights;  // the sprites it colours
  glow::Color lightActiveColor{1, 1, 1, 1};  // their colour when on
  glow::Color lightDisableColor{0.3f, 0.3f, 0.3f, 1};  // their colour when off

  static void Describe(glow::ClassBuilder<Lights>& c);

  void Activate(bool on);  // also by name: "Activate"
};
