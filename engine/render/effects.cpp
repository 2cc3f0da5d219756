/*
 * Computes how strongly an effect shows at a vertex, from the material's parameters and the
 * vertex's place in the covered area or the world. EffectAlpha picks the formula by the material's
 * effect, while BlendOf and EffectGrid give the matching blend mode and subdivision. Effects
 * without a formula of their own keep full alpha on a single cell.
 */
#include "engine/render/effects.h"

#include <algorithm>
#include <cmath>

namespace glow {
namespace {

// Darkest at the edges and corners; the power sets how far the darkness reaches in.
float Vignette(const Material& m, Vec2 uv) {
  float power = m.GetFloat("_VignettePower");
  return 1 - VignetteKeep(uv.x, power) * VignetteKeep(uv.y, power);
}

// A clear iris at the centre, fog beyond a soft edge; strong light thins the fog.
float Fog(const Material& m, Vec2 uv, float aspect) {
  // Distance from the centre in half-heights, so the iris stays round on a wide area: the top
  // edge's middle is at 1, the right edge's at aspect.
  float r = Vec2{(uv.x - 0.5f) * 2 * aspect, (uv.y - 0.5f) * 2}.Length();
  float iris = m.GetFloat("_FogIris"), edge = std::max(m.GetFloat("_FogRadius"), 1e-3f);
  float intensity = m.GetFloat("_Intensity");
  // Only intensities above 1 thin the fog: 4 leaves a quarter of it.
  float thin = intensity > 1 ? 1 / intensity : 1;
  return Smoothstep(iris, iris + edge, r) * (1 - Clamp01(m.GetFloat("_FogAmbient"))) * thin;
}

float FogOfWar(const Material& m, Vec3 world) {
  Vec4 p = m.GetVector("_Player_Pos");
  float d = Distance(world.xy(), Vec2{p.x, p.y});
  float radius = m.GetFloat("_Radius");
  // Clear up to the radius, full beyond radius plus softness. The floor on softness keeps the two
  // edges of the step apart.
  return Smoothstep(radius, radius + std::max(m.GetFloat("_Softness"), 1e-3f), d);
}

}  // namespace

// A parabola that is 1 at the middle and 0 at both ends, raised to a tenth of the power. For t
// 0.25 and power 5 that is 0.75 to the 0.5, about 0.87. Power 0 gives 1 everywhere, so no
// darkening.
float VignetteKeep(float t, float power) {
  t = Clamp01(t);
  return std::pow(Clamp01(4 * t * (1 - t)), std::clamp(power, 0.0f, 6.0f) * 0.1f);
}

Blend BlendOf(Effect effect) {
  switch (effect) {
    case Effect::Additive: return Blend::Add;
    case Effect::Multiply: return Blend::Multiply;
    default: return Blend::Alpha;
  }
}

int EffectGrid(Effect effect) {
  switch (effect) {
    case Effect::Vignette: return 24;
    case Effect::Fog: return 48;
    case Effect::FogOfWar: return 16;
    default: return 1;
  }
}

float EffectAlpha(const Material& m, Vec3 world, Vec2 uv, float aspect) {
  switch (m.effect()) {
    case Effect::Vignette: return Vignette(m, uv);
    case Effect::Fog: return Fog(m, uv, aspect);
    case Effect::FogOfWar: return FogOfWar(m, world);
    default: return 1;
  }
}

}  // namespace glow
