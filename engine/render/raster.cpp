#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_rows.h"

namespace glow {
namespace {

inline uint32_t ToArgb(SDL_Color c) {
  return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// The first and one-past-last pixel whose centres lie in [lo, hi), kept inside [clipLo, clipHi).
inline void Span(float lo, float hi, int clipLo, int clipHi, int& first, int& end) {
  first = std::max(clipLo, static_cast<int>(std::ceil(lo - 0.5f)));
  end = std::min(clipHi, static_cast<int>(std::ceil(hi - 0.5f)));
}

inline int Texel(float t, int size) { return std::clamp(static_cast<int>(t * size), 0, size - 1); }

void BlendRowWith(Blend blend, uint32_t* out, const uint32_t* texels, const uint32_t* tints, bool oneTint, int n) {
  switch (blend) {
    case Blend::Alpha: BlendRow<Blend::Alpha>(out, texels, tints, oneTint, n); break;
    case Blend::Add: BlendRow<Blend::Add>(out, texels, tints, oneTint, n); break;
    case Blend::Multiply: BlendRow<Blend::Multiply>(out, texels, tints, oneTint, n); break;
  }
}

// Reused row buffers: the texels and colours of the pixels of one row.
struct Rows {
  std::vector<uint32_t> texels, tints, white;
  void Size(size_t n) {
    if (texels.size() < n) {
      texels.resize(n);
      tints.resize(n);
      white.assign(n, 0xffffffffu);
    }
  }
};
thread_local Rows g_rows;

// A value across a triangle: at the first corner, and how it changes per pixel right and down.
struct Gradient {
  float at0, dx, dy;
  float At(float x, float y, float x0, float y0) const { return at0 + dx * (x - x0) + dy * (y - y0); }
};

// Where a pixel samples a picture when it is shown larger than it is (Between), kept to the
// texels [lo, hi] the quad maps: a slice of a panel or a letter of an atlas must
// not borrow colour from its neighbours.
inline Between Around(float t, int size, int lo, int hi) {
  float s = t * size - 0.5f;
  int a = static_cast<int>(std::floor(s));
  uint32_t f = static_cast<uint32_t>((s - a) * 256 + 0.5f);
  return {std::clamp(a, lo, hi), std::clamp(a + 1, lo, hi), std::min(f, 256u)};
}

// The texels a quad's texture coordinates t0..t1 cover.
inline void Covered(float t0, float t1, int size, int& lo, int& hi) {
  lo = std::clamp(static_cast<int>(std::floor(std::min(t0, t1) * size + 1e-3f)), 0, size - 1);
  hi = std::clamp(static_cast<int>(std::ceil(std::max(t0, t1) * size - 1e-3f)) - 1, lo, size - 1);
}

inline uint32_t RoundChannel(float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 255.0f) + 0.5f); }

}  // namespace

void Raster::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width != w_ || height != h_) {
    w_ = width;
    h_ = height;
    frame_ = std::make_unique<Image>(w_, h_);
  }
  ClearClip();
}

void Raster::SetClip(int x0, int y0, int x1, int y1) {
  cx0_ = std::clamp(x0, 0, w_);
  cy0_ = std::clamp(y0, 0, h_);
  cx1_ = std::clamp(x1, cx0_, w_);
  cy1_ = std::clamp(y1, cy0_, h_);
}

void Raster::Fill(int x0, int y0, int x1, int y1, uint32_t argb) {
  x0 = std::max(x0, cx0_), y0 = std::max(y0, cy0_), x1 = std::min(x1, cx1_), y1 = std::min(y1, cy1_);
  for (int y = y0; y < y1; ++y) std::fill(frame_->row(y) + x0, frame_->row(y) + x1, argb | 0xff000000u);
}

void Raster::ShadeSeparable(int x0, int y0, const std::vector<float>& columns, const std::vector<float>& rows,
                            uint32_t color) {
  const int x1 = std::min(cx1_, x0 + static_cast<int>(columns.size())), y1 = std::min(cy1_, y0 + static_cast<int>(rows.size()));
  const int xs = std::max(x0, cx0_), ys = std::max(y0, cy0_);
  if (xs >= x1) return;
  thread_local std::vector<uint16_t> keep;  // 0..256
  keep.resize(x1 - xs);
  for (int x = xs; x < x1; ++x) keep[x - xs] = static_cast<uint16_t>(Clamp01(columns[x - x0]) * 256 + 0.5f);
  for (int y = ys; y < y1; ++y) {
    const uint32_t r = static_cast<uint32_t>(Clamp01(rows[y - y0]) * 256 + 0.5f);
    ShadeRowScaled(frame_->row(y) + xs, keep.data(), r, color, x1 - xs);
  }
}

void Raster::Draw(const Image* texture, Blend blend, const SDL_Vertex* v, const int* indices, int count) {
  auto corner = [&](int i) {
    const SDL_Vertex& s = v[i];
    return Corner{s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y, ToArgb(s.color)};
  };
  for (int i = 0; i + 2 < count; i += 3) {
    // Two triangles making an upright rectangle (sprites, letters, panels) are filled as one.
    if (i + 5 < count) {
      const int* t = indices + i;
      int shared = 0, extra = -1, own = -1;
      for (int k = 3; k < 6; ++k) {
        if (t[k] == t[0] || t[k] == t[1] || t[k] == t[2]) ++shared;
        else extra = t[k];
      }
      for (int k = 0; k < 3; ++k)
        if (t[k] != t[3] && t[k] != t[4] && t[k] != t[5]) own = k;
      if (shared == 2 && extra >= 0 && own >= 0) {
        const Corner q[4] = {corner(t[own]), corner(t[(own + 1) % 3]), corner(t[(own + 2) % 3]), corner(extra)};
        if (DrawRect(texture, blend, q)) {
          i += 3;
          continue;
        }
      }
    }
    DrawTriangle(texture, blend, corner(indices[i]), corner(indices[i + 1]), corner(indices[i + 2]));
  }
}

bool Raster::DrawRect(const Image* texture, Blend blend, const Corner (&c)[4]) {
  // Two triangles on opposite sides of an edge would overlap rather than tile the box.
  if (c[1].x == c[2].x || c[1].y == c[2].y) return false;
  float xa = c[0].x, xb = c[0].x, ya = c[0].y, yb = c[0].y;
  for (const Corner& k : c) {
    if (k.color != c[0].color) return false;
    xa = std::min(xa, k.x), xb = std::max(xb, k.x), ya = std::min(ya, k.y), yb = std::max(yb, k.y);
  }
  // Upright: one corner at each corner of the box, texture coordinates following x and y
  // separately (so flips are fine, turns are not).
  const Corner* at[2][2] = {};
  for (const Corner& k : c) {
    if ((k.x != xa && k.x != xb) || (k.y != ya && k.y != yb)) return false;
    const Corner*& slot = at[k.x == xb][k.y == yb];
    if (slot) return false;
    slot = &k;
  }
  const Corner &tl = *at[0][0], &tr = *at[1][0], &bl = *at[0][1], &br = *at[1][1];
  if (tl.v != tr.v || tl.u != bl.u || br.u != tr.u || br.v != bl.v) return false;
  int x0, x1, y0, y1;
  Span(xa, xb, cx0_, cx1_, x0, x1);
  Span(ya, yb, cy0_, cy1_, y0, y1);
  if (x0 >= x1 || y0 >= y1) return true;
  const int n = x1 - x0;
  g_rows.Size(n);
  uint32_t* texels = g_rows.texels.data();  // read once: a thread-local costs a look-up each time
  const uint32_t tint = c[0].color;
  if (!texture) {
    for (int y = y0; y < y1; ++y) BlendRowWith(blend, frame_->row(y) + x0, g_rows.white.data(), &tint, true, n);
    return true;
  }
  const Image::Coverage& cover = texture->coverage();
  // An opaque picture drawn opaque replaces what is under it.
  const bool copy = cover.opaque && blend == Blend::Alpha && (tint >> 24) == 255;
  // Shown larger than it is, a picture is blended between texels so its edges stay smooth.
  const bool magnified = std::abs(tr.u - tl.u) * texture->width() < (xb - xa) * 0.9f ||
                         std::abs(bl.v - tl.v) * texture->height() < (yb - ya) * 0.9f;
  if (magnified) {
    int ulo, uhi, vlo, vhi;
    Covered(tl.u, tr.u, texture->width(), ulo, uhi);
    Covered(tl.v, bl.v, texture->height(), vlo, vhi);
    thread_local std::vector<Between> acrossRow;
    thread_local std::vector<uint32_t> mixedRow;
    acrossRow.resize(n);
    mixedRow.resize(uhi - ulo + 1);
    Between* across = acrossRow.data();
    uint32_t* mixed = mixedRow.data() - ulo;  // indexed by texel column
    for (int x = x0; x < x1; ++x)
      across[x - x0] = Around(tl.u + (tr.u - tl.u) * ((x + 0.5f - xa) / (xb - xa)), texture->width(), ulo, uhi);
    for (int y = y0; y < y1; ++y) {
      const Between down = Around(tl.v + (bl.v - tl.v) * ((y + 0.5f - ya) / (yb - ya)), texture->height(), vlo, vhi);
      // Clear texels in both rows change nothing; pixels sampling only those are left out.
      int first = ulo, end = uhi + 1;
      if (!copy) {
        const auto [f0, e0] = cover.rows[down.a];
        const auto [f1, e1] = cover.rows[down.b];
        first = std::max(first, std::min(f0, f1));
        end = std::min(end, std::max(e0, e1));
      }
      auto shows = [&](int i) { return across[i].b >= first && across[i].a < end; };
      int i0 = 0, i1 = n;
      while (i0 < i1 && !shows(i0)) ++i0;
      while (i1 > i0 && !shows(i1 - 1)) --i1;
      if (i0 == i1) continue;
      // The two rows are mixed once per texel, then each pixel mixes two neighbours of that:
      // a picture shown larger has fewer texels than pixels.
      const uint32_t *top = texture->row(down.a), *bottom = texture->row(down.b);
      const int t0 = std::min(across[i0].a, across[i1 - 1].a), t1 = std::max(across[i0].b, across[i1 - 1].b);
      MixRows(mixed + t0, top + t0, bottom + t0, down.f, t1 - t0 + 1);
      MixRow(texels + i0, mixed, across + i0, i1 - i0);
      if (copy) CopyRow(frame_->row(y) + x0 + i0, texels + i0, tint, i1 - i0);
      else BlendRowWith(blend, frame_->row(y) + x0 + i0, texels + i0, &tint, true, i1 - i0);
    }
    return true;
  }
  // The texel column of each pixel, for pictures drawn at their size or smaller.
  thread_local std::vector<int> columnsRow;
  columnsRow.resize(n);
  int* columns = columnsRow.data();
  for (int x = x0; x < x1; ++x) columns[x - x0] = Texel(tl.u + (tr.u - tl.u) * ((x + 0.5f - xa) / (xb - xa)), texture->width());
  for (int y = y0; y < y1; ++y) {
    const int ty = Texel(tl.v + (bl.v - tl.v) * ((y + 0.5f - ya) / (yb - ya)), texture->height());
    // Clear texels at the ends of the picture's row change nothing; they are left out.
    const int first = cover.rows[ty].first, end = cover.rows[ty].second;
    auto shows = [&](int i) { return columns[i] >= first && columns[i] < end; };
    int i0 = 0, i1 = n;
    while (i0 < i1 && !shows(i0)) ++i0;
    while (i1 > i0 && !shows(i1 - 1)) --i1;
    if (i0 == i1) continue;
    const uint32_t* src = texture->row(ty);
    for (int i = i0; i < i1; ++i) texels[i] = src[columns[i]];
    if (copy) CopyRow(frame_->row(y) + x0 + i0, texels + i0, tint, i1 - i0);
    else BlendRowWith(blend, frame_->row(y) + x0 + i0, texels + i0, &tint, true, i1 - i0);
  }
  return true;
}

void Raster::DrawTriangle(const Image* texture, Blend blend, const Corner& p0, const Corner& q1, const Corner& q2) {
  // Huge coordinates come only from points at the edge of a perspective view; they are
  // skipped rather than allowed to overflow.
  constexpr float kFar = 1e6f;
  for (const Corner* p : {&p0, &q1, &q2})
    if (!(std::abs(p->x) < kFar && std::abs(p->y) < kFar)) return;
  constexpr int64_t kSub = 16;  // sub-pixel steps per pixel
  const Corner* c[3] = {&p0, &q1, &q2};
  int64_t fx[3], fy[3];
  auto fix = [&] {
    for (int i = 0; i < 3; ++i) {
      fx[i] = static_cast<int64_t>(std::lround(c[i]->x * kSub));
      fy[i] = static_cast<int64_t>(std::lround(c[i]->y * kSub));
    }
  };
  fix();
  int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(c[1], c[2]);
    fix();
  }
  // Edge i runs between the two corners other than i; it is positive inside. Top and left
  // edges own the pixels exactly on them and the others do not, so shared edges draw once.
  int64_t bias[3], step[3];
  for (int i = 0; i < 3; ++i) {
    int a = (i + 1) % 3, b = (i + 2) % 3;
    int64_t dx = fx[b] - fx[a], dy = fy[b] - fy[a];
    bias[i] = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;
    step[i] = -dy * kSub;
  }
  auto edge = [&](int i, int64_t x, int64_t y) {
    int a = (i + 1) % 3, b = (i + 2) % 3;
    return (fx[b] - fx[a]) * (y - fy[a]) - (fy[b] - fy[a]) * (x - fx[a]) - bias[i];
  };
  const int x0 = std::max(cx0_, static_cast<int>(std::floor(std::min({c[0]->x, c[1]->x, c[2]->x}))));
  const int x1 = std::min(cx1_, static_cast<int>(std::ceil(std::max({c[0]->x, c[1]->x, c[2]->x}))) + 1);
  const int y0 = std::max(cy0_, static_cast<int>(std::floor(std::min({c[0]->y, c[1]->y, c[2]->y}))));
  const int y1 = std::min(cy1_, static_cast<int>(std::ceil(std::max({c[0]->y, c[1]->y, c[2]->y}))) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  // Texture coordinates and colour channels change linearly across the triangle.
  const float ax = c[1]->x - c[0]->x, ay = c[1]->y - c[0]->y, bx = c[2]->x - c[0]->x, by = c[2]->y - c[0]->y;
  const float det = ax * by - bx * ay;
  auto gradient = [&](float v0, float v1, float v2) {
    float d1 = v1 - v0, d2 = v2 - v0;
    return det == 0 ? Gradient{v0, 0, 0} : Gradient{v0, (d1 * by - d2 * ay) / det, (d2 * ax - d1 * bx) / det};
  };
  auto channel = [&](int shift) {
    auto at = [&](int i) { return static_cast<float>((c[i]->color >> shift) & 255); };
    return gradient(at(0), at(1), at(2));
  };
  const Gradient g[6] = {gradient(c[0]->u, c[1]->u, c[2]->u), gradient(c[0]->v, c[1]->v, c[2]->v),
                         channel(24), channel(16), channel(8), channel(0)};
  const bool flat = c[0]->color == c[1]->color && c[0]->color == c[2]->color;
  const bool alphaOnly = !flat && !(((c[0]->color ^ c[1]->color) | (c[0]->color ^ c[2]->color)) & 0xffffff);
  const bool fades = !texture && blend == Blend::Alpha && (flat || alphaOnly);
  // An opaque picture drawn opaque (the terrain's rock fill) replaces what is under it.
  const bool copy = texture && flat && blend == Blend::Alpha && (c[0]->color >> 24) == 255 && texture->coverage().opaque;
  const float ox = c[0]->x, oy = c[0]->y;
  const int tw = texture ? texture->width() : 0, th = texture ? texture->height() : 0;
  const uint32_t* image = texture ? texture->row(0) : nullptr;
  Rows& rows = g_rows;  // named once: each naming of a thread-local costs a look-up
  rows.Size(x1 - x0);
  uint32_t* texels = rows.texels.data();
  uint32_t* tints = rows.tints.data();

  for (int y = y0; y < y1; ++y) {
    // The row's covered pixels, worked out exactly from the edges rather than tested one by one.
    const int64_t sy = y * kSub + kSub / 2, sx = x0 * kSub + kSub / 2;
    int64_t first = x0, last = x1 - 1;
    for (int i = 0; i < 3 && first <= last; ++i) {
      const int64_t w = edge(i, sx, sy);
      if (step[i] > 0) {
        if (w < 0) first = std::max(first, x0 + (-w + step[i] - 1) / step[i]);
      } else if (step[i] < 0) {
        last = w < 0 ? first - 1 : std::min(last, x0 + w / -step[i]);
      } else if (w < 0) {
        last = first - 1;
      }
    }
    if (first > last) continue;
    const int n = static_cast<int>(last - first + 1);
    const float cx = first + 0.5f, cy = y + 0.5f;
    if (fades) {
      // Full-screen overlays (fog, bars) are untextured fades: blended straight from the
      // stepped alpha, the same numbers as below without the rows of tints and texels.
      int32_t a = static_cast<int32_t>((c[0]->color >> 24) << 16), da = 0;
      if (alphaOnly) {
        const float a0 = std::clamp(g[2].At(cx, cy, ox, oy), 0.0f, 255.0f);
        a = static_cast<int32_t>(a0 * 65536 + 32768), da = static_cast<int32_t>(g[2].dx * 65536);
      }
      FadeRow(frame_->row(y) + first, c[0]->color & 0xffffff, a, da, n);
      continue;
    }
    if (texture) {
      // Stepped in texels, which picks the texel Texel() would without its two multiplies.
      float u = g[0].At(cx, cy, ox, oy) * tw, v = g[1].At(cx, cy, ox, oy) * th;
      const float du = g[0].dx * tw, dv = g[1].dx * th;
      const float u1 = u + du * static_cast<float>(n - 1), v1 = v + dv * static_cast<float>(n - 1);
      if (std::min(u, u1) >= 0 && std::max(u, u1) < tw && std::min(v, v1) >= 0 && std::max(v, v1) < th) {
        // A row that stays inside the picture (nearly all of them) steps in 16.16 fixed point
        // and needs no clamping: steps rounded toward zero never carry it past either end.
        int32_t fu = static_cast<int32_t>(u * 65536), fv = static_cast<int32_t>(v * 65536);
        const int32_t dfu = static_cast<int32_t>(du * 65536), dfv = static_cast<int32_t>(dv * 65536);
        for (int i = 0; i < n; ++i, fu += dfu, fv += dfv) texels[i] = image[static_cast<size_t>(fv >> 16) * tw + (fu >> 16)];
      } else {
        for (int i = 0; i < n; ++i, u += du, v += dv) {
          const int tx = std::clamp(static_cast<int>(u), 0, tw - 1), ty = std::clamp(static_cast<int>(v), 0, th - 1);
          texels[i] = image[static_cast<size_t>(ty) * tw + tx];
        }
      }
    }
    if (alphaOnly) {
      // Fades and overlays: only alpha changes, stepped in 16.16 fixed point.
      const float a0 = std::clamp(g[2].At(cx, cy, ox, oy), 0.0f, 255.0f);
      int32_t a = static_cast<int32_t>(a0 * 65536 + 32768), da = static_cast<int32_t>(g[2].dx * 65536);
      const uint32_t rgb = c[0]->color & 0xffffff;
      for (int i = 0; i < n; ++i, a += da) tints[i] = static_cast<uint32_t>(std::clamp(a >> 16, 0, 255)) << 24 | rgb;
    } else if (!flat) {
      float ch[4];
      for (int k = 0; k < 4; ++k) ch[k] = g[2 + k].At(cx, cy, ox, oy);
      for (int i = 0; i < n; ++i) {
        tints[i] = RoundChannel(ch[0]) << 24 | RoundChannel(ch[1]) << 16 | RoundChannel(ch[2]) << 8 | RoundChannel(ch[3]);
        for (int k = 0; k < 4; ++k) ch[k] += g[2 + k].dx;
      }
    }
    if (copy) CopyRow(frame_->row(y) + first, texels, c[0]->color, n);
    else BlendRowWith(blend, frame_->row(y) + first, texture ? texels : rows.white.data(), flat ? &c[0]->color : tints, flat, n);
  }
}

}  // namespace glow
