// The overlay rows: fades and separable shades blended straight from their factors must give
// exactly what the general rows give, at every alpha, across clamping and odd row ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/pixel_rows.h"

namespace glow::test {
namespace {

// The tints a faded triangle's row used to be built from: alpha stepped in 16.16 and clamped.
std::vector<uint32_t> FadeTints(uint32_t rgb, int32_t alpha, int32_t step, int n) {
  std::vector<uint32_t> tints(n);
  for (int i = 0; i < n; ++i, alpha += step)
    tints[i] = static_cast<uint32_t>(std::clamp(alpha >> 16, 0, 255)) << 24 | (rgb & 0xffffff);
  return tints;
}

std::vector<uint32_t> OpaqueNoise(std::mt19937& rng, int n) {
  std::vector<uint32_t> px(n);
  for (uint32_t& p : px) p = rng() | 0xff000000u;
  return px;
}

TEST(PixelRows, FadeRowMatchesBlendingWhiteUnderSteppedTints) {
  std::mt19937 rng(16);
  struct Case {
    int32_t alpha, step;
    int n;
  };
  // Rising from below zero and falling past 255 (both clamp), flat clear, flat opaque, flat
  // part-way, long and short rows with an odd pixel at the end.
  const Case cases[] = {{-40 << 16, 3 << 16, 101}, {300 << 16, -(5 << 16), 77}, {0, 0, 64},  {255 << 16, 0, 33},
                        {(128 << 16) + 32768, 0, 1}, {(10 << 16) + 32768, 1234, 1280}, {7 << 16, 40000, 2}, {0, 65536, 3}};
  for (const Case& k : cases) {
    const uint32_t rgb = 0x04050du + (rng() & 0x30303u);
    const std::vector<uint32_t> under = OpaqueNoise(rng, k.n);
    std::vector<uint32_t> fast = under, general = under;
    const std::vector<uint32_t> white(k.n, 0xffffffffu), tints = FadeTints(rgb, k.alpha, k.step, k.n);
    FadeRow(fast.data(), rgb, k.alpha, k.step, k.n);
    BlendRow<Blend::Alpha>(general.data(), white.data(), tints.data(), false, k.n);
    for (int i = 0; i < k.n; ++i) ASSERT_EQ(fast[i], general[i]) << "pixel " << i << " of " << k.n << " from alpha " << k.alpha;
  }
}

TEST(PixelRows, FadeRowLeavesClearPixelsAndStillMakesUnderneathOpaque) {
  // The iris of the fog is clear: those pixels keep their colour exactly, and the first pixel
  // the fade reaches is blended, not skipped with its clear neighbour.
  std::vector<uint32_t> row(9, 0xff336699u);
  FadeRow(row.data(), 0x000000u, -(3 << 16), 1 << 16, 9);  // alphas 0 0 0 0 1 2 3 4 5
  for (int i = 0; i < 4; ++i) EXPECT_EQ(row[i], 0xff336699u) << i;
  for (int i = 4; i < 9; ++i) EXPECT_NE(row[i], 0xff336699u) << i;
  EXPECT_EQ(row[4], 0xff336698u);  // one step of 255 towards black: round(c * 254 / 255)
  // A clear pixel over a not yet opaque one comes out opaque, as every blend leaves it.
  std::vector<uint32_t> open(4, 0x00112233u);
  FadeRow(open.data(), 0xffffffu, 0, 0, 4);
  for (uint32_t p : open) EXPECT_EQ(p, 0xff112233u);
  std::vector<uint32_t> odd(3, 0x00112233u);
  FadeRow(odd.data(), 0xffffffu, 0, 0, 3);
  EXPECT_EQ(odd[2], 0xff112233u);
}

TEST(PixelRows, ScaledShadeMatchesShadingByTheProductRow) {
  std::mt19937 rng(7);
  for (int n : {1, 2, 5, 640, 1281}) {
    std::vector<uint16_t> keep(n);
    for (int i = 0; i < n; ++i) keep[i] = static_cast<uint16_t>(i % 7 == 0 ? 256 : i % 11 == 0 ? 0 : rng() % 257);
    for (uint32_t rowKeep : {0u, 1u, 129u, 255u, 256u}) {
      const std::vector<uint32_t> under = OpaqueNoise(rng, n);
      std::vector<uint32_t> fast = under, general = under;
      std::vector<uint16_t> product(n);
      for (int i = 0; i < n; ++i) product[i] = static_cast<uint16_t>((keep[i] * rowKeep + 128) >> 8);
      ShadeRowScaled(fast.data(), keep.data(), rowKeep, 0x102030u, n);
      for (int i = 0; i < n; ++i) {  // the shade one pixel at a time, by its definition
        const uint32_t m = product[i], im = 256 - m, d = general[i], c = 0x102030u;
        general[i] = 0xff000000u | ((((d & 0xff00ff) * m + (c & 0xff00ff) * im) >> 8) & 0xff00ff) |
                     ((((d & 0xff00) * m + (c & 0xff00) * im) >> 8) & 0xff00);
      }
      for (int i = 0; i < n; ++i) ASSERT_EQ(fast[i], general[i]) << "pixel " << i << " of " << n << " row " << rowKeep;
    }
  }
}

// Rows are worked two pixels at a time and the odd one alone: every pixel must come out as the
// one-pixel path gives it, wherever the row ends and whichever lane it lands in.
TEST(PixelRows, PairedLanesGiveWhatOnePixelAtATimeGives) {
  std::mt19937 rng(23);
  auto noise = [&](int n) {
    std::vector<uint32_t> px(n);
    for (uint32_t& p : px) p = rng();
    return px;
  };
  for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 64, 131}) {
    const std::vector<uint32_t> under = OpaqueNoise(rng, n), texels = noise(n), tints = noise(n);
    auto onePixelAtATime = [&](auto&& row) {
      std::vector<uint32_t> out = under;
      for (int i = 0; i < n; ++i) row(out.data() + i, i, 1);
      return out;
    };
    auto whole = [&](auto&& row) {
      std::vector<uint32_t> out = under;
      row(out.data(), 0, n);
      return out;
    };
    auto same = [&](const char* what, auto&& row) {
      const std::vector<uint32_t> a = whole(row), b = onePixelAtATime(row);
      for (int i = 0; i < n; ++i) ASSERT_EQ(a[i], b[i]) << what << ": pixel " << i << " of " << n;
    };
    same("alpha, own tints", [&](uint32_t* o, int i, int k) { BlendRow<Blend::Alpha>(o, texels.data() + i, tints.data() + i, false, k); });
    same("alpha, one tint", [&](uint32_t* o, int i, int k) { BlendRow<Blend::Alpha>(o, texels.data() + i, &tints[0], true, k); });
    same("add", [&](uint32_t* o, int i, int k) { BlendRow<Blend::Add>(o, texels.data() + i, tints.data() + i, false, k); });
    same("multiply", [&](uint32_t* o, int i, int k) { BlendRow<Blend::Multiply>(o, texels.data() + i, &tints[1 % n], true, k); });
    same("copy", [&](uint32_t* o, int i, int k) { CopyRow(o, texels.data() + i, tints[0] | 0xff000000u, k); });
    const uint32_t down = rng() % 257;
    same("mix rows", [&](uint32_t* o, int i, int k) { MixRows(o, texels.data() + i, tints.data() + i, down, k); });
    std::vector<Between> at(n);
    for (Between& b : at) b = {static_cast<int>(rng() % n), static_cast<int>(rng() % n), static_cast<uint32_t>(rng() % 257)};
    same("mix across", [&](uint32_t* o, int i, int k) { MixRow(o, texels.data(), at.data() + i, k); });
  }
}

}  // namespace
}  // namespace glow::test
