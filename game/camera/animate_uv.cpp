/*
 * Sets the main texture's scale once at start, then moves its offset on each physics step by rate
 * times elapsed time.
 */
#include "game/camera/animate_uv.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"

void AnimateUV::Describe(glow::ClassBuilder<AnimateUV>& c) {
  c.Field("render", &AnimateUV::render);
  c.Field("uvAnimationRate", &AnimateUV::uvAnimationRate);
  c.Field("uvAnimationTiles", &AnimateUV::uvAnimationTiles);
}
GLOW_COMPONENT(AnimateUV)

void AnimateUV::Start() {
  materials.clear();
  if (render) materials.push_back(render->material());
  // Each further material repeats a quarter less, so stacked layers drift apart.
  for (size_t i = 0; i < materials.size(); ++i)
    materials[i]->SetTextureScale("_MainTex", uvAnimationTiles * (1 - 0.25f * static_cast<float>(i)));
}

void AnimateUV::FixedUpdate() {
  uvOffset = uvOffset + uvAnimationRate * glow::GetTime().deltaTime;
  // Only the value sent is wrapped, while uvOffset runs on. fmod keeps the sign: 2.25 becomes 0.25
  // and -2.25 becomes -0.25, the same place in a repeating picture.
  const glow::Vec2 wrapped{std::fmod(uvOffset.x, 1.0f), std::fmod(uvOffset.y, 1.0f)};
  for (glow::Material* m : materials) m->SetTextureOffset("_MainTex", wrapped);
}
