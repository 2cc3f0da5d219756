#pragma once
// Scrolls a renderer's picture across it: flowing water, drifting mist, a moving glow band.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class AnimateUV : public glow::Behaviour {
 public:
  glow::Ref<glow::Renderer> render;
  glow::Vec2 uvAnimationRate{1, 0};   // picture widths per second
  glow::Vec2 uvAnimationTiles{1, 1};  // how often the picture repeats across the renderer

  static void Describe(glow::ClassBuilder<AnimateUV>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  glow::Vec2 uvOffset{0, 0};
  std::vector<glow::Material*> materials;  // the renderer's own, made at start
};
