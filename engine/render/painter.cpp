/*
 * Collects triangles that share a texture and blend mode and draws them in batches, either with
 * its own raster or through SDL. Between BeginFrame and EndFrame, Add gathers vertices, and Flush
 * submits the batch and empties it. Whatever changes the drawing state or writes pixels directly
 * flushes first, so earlier triangles are drawn under their own state and in order. An index from
 * Add is therefore good only until the next flush.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

namespace glow {
namespace {

SDL_BlendMode SdlBlend(Blend b) {
  switch (b) {
    case Blend::Add: return SDL_BLENDMODE_ADD;
    case Blend::Multiply: return SDL_BLENDMODE_MUL;
    default: return SDL_BLENDMODE_BLEND;
  }
}

// Rounds to the nearest step after clamping: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

using Polygon = std::vector<ScreenVertex>;

ScreenVertex VertexBetween(const ScreenVertex& a, const ScreenVertex& b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.color, b.color, t), Lerp(a.u, b.u, t), Lerp(a.v, b.v, t)};
}

// Keeps the part of the polygon where the coordinate (u or v) is on the kept side of `bound`.
Polygon Cut(const Polygon& in, bool alongU, float bound, bool keepAbove) {
  Polygon out;
  // Positive on the kept side and zero on the bound, whichever side is kept.
  auto side = [&](const ScreenVertex& p) { return ((alongU ? p.u : p.v) - bound) * (keepAbove ? 1 : -1); };
  for (size_t i = 0; i < in.size(); ++i) {
    const ScreenVertex& a = in[i];
    const ScreenVertex& b = in[(i + 1) % in.size()];
    float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    // The edge crosses the bound, so a new corner goes where it does: distances 1 and -3 give t =
    // 1 / 4. The signs differ, so the divisor cannot be zero.
    if ((sa >= 0) != (sb >= 0)) out.push_back(VertexBetween(a, b, sa / (sa - sb)));
  }
  return out;
}

// Beyond this many repeats per triangle the picture is too fine to see; it is clamped.
constexpr int kMaxRepeats = 256;

bool SoftwareRenderer(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

// The choice of path is made once, here: the own raster serves only when SDL itself would draw in
// software and sdlOnly is not set.
Painter::Painter(SDL_Renderer* renderer, bool sdlOnly)
    : renderer_(renderer), ownRaster_(!sdlOnly && SoftwareRenderer(renderer)), textures_(renderer) {}

void Painter::BeginFrame(Vec2 screenSize, bool clear) {
  screen_ = screenSize;
  stats = {};
  vertices_.clear();
  indices_.clear();
  // When no pixels are wanted, the frame still accepts calls, but Flush throws the batches away
  // and the draw counts stay at zero.
  if (!pixelsWanted_) return;
  if (ownRaster_) {
    raster_.Resize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    if (clear) raster_.Fill(0, 0, raster_.frame().width(), raster_.frame().height(), 0xff000000u);
    return;
  }
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void Painter::EndFrame() {
  Flush();
  if (!ownRaster_ || !pixelsWanted_) return;
  Image& frame = raster_.frame();
  frame.Touch();
  // The clip left over from drawing is lifted so that the copy covers the whole target. Blending
  // is off, so the frame replaces what was there whatever its alpha.
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_Texture* tex = textures_.Get(frame)) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tex, nullptr, nullptr);
  }
}

void Painter::Use(const Image* texture, Blend blend) {
  if (texture == texture_ && blend == blend_) return;
  Flush();
  texture_ = texture;
  blend_ = blend;
}

int Painter::Add(const ScreenVertex& v) {
  vertices_.push_back({{v.x, v.y}, {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}, {v.u, v.v}});
  return static_cast<int>(vertices_.size()) - 1;
}

void Painter::WrappedTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
  // Whole-number bounds of the picture repeats touched: u from 0.5 to 2.25 gives the cells
  // starting at 0, 1 and 2.
  float u0 = std::floor(std::min({a.u, b.u, c.u})), u1 = std::ceil(std::max({a.u, b.u, c.u}));
  float v0 = std::floor(std::min({a.v, b.v, c.v})), v1 = std::ceil(std::max({a.v, b.v, c.v}));
  if ((u1 - u0) * (v1 - v0) > kMaxRepeats) {
    Triangle(Add(a), Add(b), Add(c));
    return;
  }
  for (float cu = u0; cu < u1; ++cu)
    for (float cv = v0; cv < v1; ++cv) {
      // Four cuts, one per side of the cell, leave the part of the triangle lying inside a single
      // repeat.
      Polygon p = Cut(Cut(Cut(Cut({a, b, c}, true, cu, true), true, cu + 1, false), false, cv, true), false, cv + 1, false);
      if (p.size() < 3) continue;
      int first = -1;
      for (size_t i = 0; i < p.size(); ++i) {
        // Moves the piece back into 0..1, so that each repeat samples the picture itself.
        p[i].u -= cu;
        p[i].v -= cv;
        int k = Add(p[i]);
        if (first < 0) first = k;
        // The piece is convex, so a fan from its first corner fills it: five corners give three
        // triangles. k - 1 is the corner before, because Add numbers vertices in sequence.
        if (i >= 2) Triangle(first, k - 1, k);
      }
    }
}

void Painter::Flush() {
  // Vertices that no triangle refers to are dropped with the batch.
  if (indices_.empty() || !pixelsWanted_) {
    vertices_.clear();
    indices_.clear();
    return;
  }
  if (ownRaster_) {
    raster_.Draw(texture_, blend_, vertices_.data(), indices_.data(), static_cast<int>(indices_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indices_.size() / 3);
  } else if (renderer_) {
    SDL_Texture* tex = texture_ ? textures_.Get(*texture_) : nullptr;
    // A batch whose texture cannot be had is left out, and out of the counts, rather than drawn as
    // plain colour.
    if (!texture_ || tex) {
      if (tex) SDL_SetTextureBlendMode(tex, SdlBlend(blend_));
      else SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(blend_));
      SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(indices_.size() / 3);
    }
  }
  vertices_.clear();
  indices_.clear();
}

SDL_Rect Painter::ToSdl(const Rect& p) const {
  // Rounds the edges, not the sizes, so neighbours meet without a gap: 0 to 10.4 and 10.4 to 20.8
  // become 0 to 10 and 10 to 21. Top and bottom swap because Rect counts y upwards.
  int x0 = static_cast<int>(std::lround(p.x)), x1 = static_cast<int>(std::lround(p.xMax()));
  int top = static_cast<int>(std::lround(screen_.y - p.yMax())), bottom = static_cast<int>(std::lround(screen_.y - p.y));
  return {x0, top, x1 - x0, bottom - top};
}

void Painter::Clip(const Rect* pixels) {
  Flush();
  if (!pixelsWanted_) return;
  // Null lifts the clip, which for the own raster means a rectangle the size of the screen.
  SDL_Rect r = pixels ? ToSdl(*pixels) : SDL_Rect{0, 0, static_cast<int>(screen_.x), static_cast<int>(screen_.y)};
  if (ownRaster_) raster_.SetClip(r.x, r.y, r.x + r.w, r.y + r.h);
  else if (renderer_) SDL_RenderSetClipRect(renderer_, pixels ? &r : nullptr);
}

void Painter::ShadeSeparable(const Rect& pixels, const std::vector<float>& columns, const std::vector<float>& rows,
                             Color color) {
  Flush();
  // Draws nothing on the SDL path, which is why DrawViewportPass asks shadesSeparably before it
  // chooses this route.
  if (!ownRaster_ || !pixelsWanted_) return;
  SDL_Rect r = ToSdl(pixels);
  // SDL's rows run down the screen.
  std::vector<float> down(rows.rbegin(), rows.rend());
  raster_.ShadeSeparable(r.x, r.y, columns, down, PackColor(color));
}

void Painter::Fill(const Rect& pixels, Color c) {
  Flush();
  if (!pixelsWanted_) return;
  SDL_Rect r = ToSdl(pixels);
  if (ownRaster_) {
    raster_.Fill(r.x, r.y, r.x + r.w, r.y + r.h, PackColor(c));
    return;
  }
  if (!renderer_) return;
  // With blending off the colour replaces the pixels, alpha included, so a transparent fill
  // overwrites too.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderFillRect(renderer_, &r);
}

}  // namespace glow
