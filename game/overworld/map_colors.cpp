/*
 * Eases both materials by a share of the colour gap left at each call: at dt 0.02 the sprites
 * close 2% of it and the background 10%.
 */
#include "game/overworld/map_colors.h"

#include <algorithm>

namespace {

void ApproachColor(const glow::MaterialRef& material, glow::Color target, float fraction) {
  if (!material) return;
  material->SetColor("_Color", glow::Lerp(material->GetColor("_Color"), target, glow::Clamp01(fraction)));
}

}  // namespace

void FadeMapColors(const glow::MaterialRef& spriteMaterial, const glow::MaterialRef& backgroundMaterial,
                   glow::Color sprite, glow::Color background, float dt) {
  // Without a sprite material the background stays put too.
  if (!spriteMaterial || spriteMaterial->GetColor("_Color") == sprite) return;
  ApproachColor(spriteMaterial, sprite, std::min(1.0f, dt));
  ApproachColor(backgroundMaterial, background, std::min(1.0f, 5 * dt));
}
