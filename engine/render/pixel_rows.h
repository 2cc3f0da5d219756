#pragma once
// The raster's innermost loop: blending one row of pixels, two at a time in 16-bit lanes
// (GCC and Clang vector extensions: SSE2 on x86, NEON on ARM). Every path rounds the same
// way, round(x * y / 255), so where a pixel falls in a row never changes its colour.
#include <cstdint>

#include "engine/render/effects.h"

namespace glow {

// out[i] = out[i] blended with texels[i] tinted by tints[i] (or by tints[0] for all when
// `oneTint`). Colours are 0xAARRGGBB; the result is opaque.
template <Blend B>
void BlendRow(uint32_t* out, const uint32_t* texels, const uint32_t* tints, bool oneTint, int n);

// Where a pixel samples a row of a picture shown larger than it is: between texels a and b,
// f of the way (0..256).
struct Between {
  int a, b;
  uint32_t f;
};
// out[i] = row[at[i].a] and row[at[i].b] mixed, all four channels.
void MixRow(uint32_t* out, const uint32_t* row, const Between* at, int n);
// out[i] = a[i] and b[i] mixed, f of the way (0..256).
void MixRows(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t f, int n);

// out[i] = texels[i] tinted by `tint`: opaque pictures need no blending.
void CopyRow(uint32_t* out, const uint32_t* texels, uint32_t tint, int n);

// out[i] pulled towards `color`, keeping keep[i] * rowKeep / 65536 of it (keep and rowKeep
// 0..256), for a shade made of a column and a row factor: the product is formed in the lanes
// instead of in a second row.
void ShadeRowScaled(uint32_t* out, const uint16_t* keep, uint32_t rowKeep, uint32_t color, int n);

// out[i] blended towards the colour `rgb` with an alpha that starts at `alpha` and moves by
// `step` per pixel (16.16 fixed point, each pixel's alpha clamped to 0..255): what BlendRow
// Alpha gives for white texels under those tints, without building the rows first. Overlays
// drawn as faded triangles (fog, bars) pass here; pixels whose alpha is 0 are left untouched.
void FadeRow(uint32_t* out, uint32_t rgb, int32_t alpha, int32_t step, int n);

}  // namespace glow
