#pragma once
// The map's two tints, its sprites' and its background's, eased toward a zone's colours a
// little every frame: the sprites over about a second, the background five times as fast.
#include "engine/base/math.h"
#include "engine/render/material.h"

// Nothing moves once the sprites wear `sprite` exactly.
void FadeMapColors(const glow::MaterialRef& spriteMaterial, const glow::MaterialRef& backgroundMaterial,
                   glow::Color sprite, glow::Color background, float dt);
