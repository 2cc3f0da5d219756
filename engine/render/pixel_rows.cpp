/*
 * Works on rows of 32-bit pixels two at a time: a pair is widened to eight 16-bit lanes, computed
 * and narrowed back to bytes. An odd last pixel goes through scalar code that rounds the same way.
 * Lane values are kept below 65536, since a lane would wrap silently. The blends and shades force
 * alpha to 255, while the two mixes carry it along.
 */
#include "engine/render/pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace glow {
namespace {

using u16x8 = uint16_t __attribute__((vector_size(16)));
using u8x8 = uint8_t __attribute__((vector_size(8)));

// round(x * y / 255) per lane, for x, y up to 255.
inline u16x8 Mul(u16x8 x, u16x8 y) {
  // The largest case is 255 * 255 + 128 = 65153, and adding t >> 8 makes 65407, so no lane wraps.
  // For 128 * 128, t is 16512 and the result 64, which is 64.25 rounded.
  u16x8 t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

inline u16x8 Load(const uint32_t* p) {
  u8x8 b;
  std::memcpy(&b, p, 8);
  return __builtin_convertvector(b, u16x8);
}

// Narrowing keeps the low byte only, so lanes must already be at most 255: 256 would become 0.
inline void Store(uint32_t* p, u16x8 v) {
  u8x8 b = __builtin_convertvector(v, u8x8);
  std::memcpy(p, &b, 8);
}

// Memory holds each pixel as B, G, R, A.
inline u16x8 Alphas(u16x8 v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }

template <Blend B>
inline u16x8 Blend2(u16x8 d, u16x8 s) {
  const u16x8 a = Alphas(s), ia = 255 - a;
  const u16x8 opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  u16x8 r;
  if constexpr (B == Blend::Alpha) {
    // The weights add up to 255, so the sum fits a lane, needs no clamp and is rounded only once.
    u16x8 t = s * a + d * ia + 128;
    r = (t + (t >> 8)) >> 8;
  } else if constexpr (B == Blend::Add) {
    r = d + Mul(s, a);
    // The sum can reach 510; the comparison puts 255 in just the lanes that are over, before Store
    // cuts them to bytes.
    r = r > 255 ? u16x8{} + 255 : r;
  } else {
    r = Mul(s, d) + Mul(d, ia);
    r = r > 255 ? u16x8{} + 255 : r;
  }
  return r | opaque;
}

// The same for one pixel, for the odd one at the end of a row.
inline uint32_t Mul1(uint32_t x, uint32_t y) {
  uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

template <Blend B>
inline uint32_t Blend1(uint32_t d, uint32_t s, uint32_t tint) {
  auto ch = [](uint32_t p, int i) { return (p >> (8 * i)) & 255; };
  uint32_t sc[4], out = 0xff000000u;
  for (int i = 0; i < 4; ++i) sc[i] = Mul1(ch(s, i), ch(tint, i));
  const uint32_t a = sc[3], ia = 255 - a;
  for (int i = 0; i < 3; ++i) {
    uint32_t dc = ch(d, i), r;
    if constexpr (B == Blend::Alpha) {
      uint32_t t = sc[i] * a + dc * ia + 128;
      r = (t + (t >> 8)) >> 8;
    } else if constexpr (B == Blend::Add) {
      r = std::min(255u, dc + Mul1(sc[i], a));
    } else {
      r = std::min(255u, Mul1(sc[i], dc) + Mul1(dc, ia));
    }
    out |= r << (8 * i);
  }
  return out;
}

// Between two colours, f of the way (0..256): each channel (x * (256 - f) + y * f) >> 8,
// which stays below 65536.
inline u16x8 Mix2(u16x8 x, u16x8 y, u16x8 f) { return (x * (256 - f) + y * f) >> 8; }

inline uint32_t Mix1(uint32_t x, uint32_t y, uint32_t f) {
  // Two channels share one word, each with 16 bits of room; a weighted sum is at most 255 * 256 =
  // 65280, so none spills into its neighbour.
  const uint32_t rb = (((x & 0xff00ff) * (256 - f) + (y & 0xff00ff) * f) >> 8) & 0xff00ff;
  // Alpha and green were shifted down for the product, whose high bytes already sit where those
  // channels belong, so nothing is shifted back.
  const uint32_t ag = (((x >> 8) & 0xff00ff) * (256 - f) + ((y >> 8) & 0xff00ff) * f) & 0xff00ff00;
  return rb | ag;
}

inline u16x8 Pair(uint32_t x, uint32_t y) {
  const uint32_t p[2] = {x, y};
  return Load(p);
}

}  // namespace

void MixRow(uint32_t* out, const uint32_t* row, const Between* at, int n) {
  int i = 0;
  for (; i + 1 < n; i += 2) {
    const Between &p = at[i], &q = at[i + 1];
    const uint16_t fp = static_cast<uint16_t>(p.f), fq = static_cast<uint16_t>(q.f);
    const u16x8 f = {fp, fp, fp, fp, fq, fq, fq, fq};
    Store(out + i, Mix2(Pair(row[p.a], row[q.a]), Pair(row[p.b], row[q.b]), f));
  }
  if (i < n) out[i] = Mix1(row[at[i].a], row[at[i].b], at[i].f);
}

void MixRows(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t f, int n) {
  const u16x8 fs = u16x8{} + static_cast<uint16_t>(f);
  int i = 0;
  for (; i + 1 < n; i += 2) Store(out + i, Mix2(Load(a + i), Load(b + i), fs));
  if (i < n) out[i] = Mix1(a[i], b[i], f);
}

template <Blend B>
void BlendRow(uint32_t* out, const uint32_t* texels, const uint32_t* tints, bool oneTint, int n) {
  const bool plain = oneTint && tints[0] == 0xffffffffu;
  // tints[0] is read even when n is 0, so there must be at least one tint.
  const uint32_t pair[2] = {tints[0], tints[0]};
  const u16x8 one = Load(pair);
  int i = 0;
  for (; i + 1 < n; i += 2) {
    u16x8 s = Load(texels + i);
    if (!plain) s = Mul(s, oneTint ? one : Load(tints + i));
    Store(out + i, Blend2<B>(Load(out + i), s));
  }
  if (i < n) out[i] = Blend1<B>(out[i], texels[i], oneTint ? tints[0] : tints[i]);
}

void CopyRow(uint32_t* out, const uint32_t* texels, uint32_t tint, int n) {
  if (tint == 0xffffffffu) {
    // Alpha is copied as it stands, so the row comes out opaque only if the texels are.
    std::memcpy(out, texels, static_cast<size_t>(n) * 4);
    return;
  }
  const uint32_t pair[2] = {tint, tint};
  const u16x8 t = Load(pair), opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  int i = 0;
  for (; i + 1 < n; i += 2) Store(out + i, Mul(Load(texels + i), t) | opaque);
  // Full alpha over black leaves just the tinted texel, matching the pairs above.
  if (i < n) out[i] = Blend1<Blend::Alpha>(0, texels[i] | 0xff000000u, tint | 0xff000000u);
}

void ShadeRowScaled(uint32_t* out, const uint16_t* keep, uint32_t rowKeep, uint32_t color, int n) {
  const uint32_t pair[2] = {color, color};
  const u16x8 c = Load(pair), opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  const uint32_t r = rowKeep;
  int i = 0;
  for (; i + 1 < n; i += 2) {
    // Computed in 32 bits, as 256 * 256 does not fit in 16. A keep of 128 with rowKeep 128 gives
    // 64, a quarter of the pixel kept.
    const uint16_t m0 = static_cast<uint16_t>((keep[i] * r + 128) >> 8), m1 = static_cast<uint16_t>((keep[i + 1] * r + 128) >> 8);
    const u16x8 m = {m0, m0, m0, m0, m1, m1, m1, m1};
    Store(out + i, ((Load(out + i) * m + c * (256 - m)) >> 8) | opaque);
  }
  for (; i < n; ++i) {
    const uint32_t m = (keep[i] * r + 128) >> 8, im = 256 - m, d = out[i];
    const uint32_t rb = (((d & 0xff00ff) * m + (color & 0xff00ff) * im) >> 8) & 0xff00ff;
    const uint32_t g = (((d & 0xff00) * m + (color & 0xff00) * im) >> 8) & 0xff00;
    out[i] = 0xff000000u | rb | g;
  }
}

void FadeRow(uint32_t* out, uint32_t rgb, int32_t alpha, int32_t step, int n) {
  const uint32_t pair[2] = {rgb, rgb};
  const u16x8 c = Load(pair), opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  // The running alpha may pass either end along the row, so only the value used for a pixel is
  // clamped.
  auto clamped = [](int32_t a) { return static_cast<uint16_t>(std::clamp(a >> 16, 0, 255)); };
  int32_t a = alpha;
  int i = 0;
  for (; i + 1 < n; i += 2) {
    const uint16_t a0 = clamped(a), a1 = clamped(a + step);
    // Stepped before the skip below, or a skipped pair would leave the later alphas behind.
    a += 2 * step;
    // A clear pair changes nothing, as long as the pixels are already opaque (the blend
    // would make them so).
    if ((a0 | a1) == 0 && ((out[i] & out[i + 1]) >> 24) == 255) continue;
    const u16x8 al = {a0, a0, a0, a0, a1, a1, a1, a1};
    const u16x8 t = c * al + Load(out + i) * (255 - al) + 128;
    Store(out + i, ((t + (t >> 8)) >> 8) | opaque);
  }
  if (i < n) out[i] = Blend1<Blend::Alpha>(out[i], 0xffffffffu, static_cast<uint32_t>(clamped(a)) << 24 | (rgb & 0xffffff));
}

// The template's body is in this file, so a blend used elsewhere must be instantiated here or it
// will not link.
template void BlendRow<Blend::Alpha>(uint32_t*, const uint32_t*, const uint32_t*, bool, int);
template void BlendRow<Blend::Add>(uint32_t*, const uint32_t*, const uint32_t*, bool, int);
template void BlendRow<Blend::Multiply>(uint32_t*, const uint32_t*, const uint32_t*, bool, int);

}  // namespace glow
