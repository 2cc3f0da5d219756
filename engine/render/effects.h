#pragma once
// The built-in effects: how each one blends, and the shape of those whose strength changes
// across what they cover (worked out per vertex; sprites are cut into a grid for them).
#include "engine/render/material.h"

namespace glow {

enum class Blend { Alpha, Add, Multiply };

Blend BlendOf(Effect effect);

// How finely a sprite drawn with the effect is cut, per side (1: not at all).
int EffectGrid(Effect effect);

// The vignette is f(u) * f(v) of the picture kept, f being this, so it can be drawn by
// rows and columns.
float VignetteKeep(float t, float power);

// The share of a vertex's alpha the effect keeps (0..1). `uv` runs 0..1 across what is
// covered (v up), `aspect` is its width / height, `world` is the vertex in the world.
float EffectAlpha(const Material& material, Vec3 world, Vec2 uv, float aspect);

}  // namespace glow
