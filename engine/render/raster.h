#pragma once
// Triangles drawn by our own code into memory, for screens without a graphics card. SDL's
// software renderer blends at over 10 ns a pixel, several times too slow for a busy frame.
//
// The rules follow SDL's blend modes: straight alpha, "add" scaled by alpha, "multiply" as
// SDL_BLENDMODE_MUL, colours and alpha modulated by the vertex colours. A pixel is covered
// when its centre is inside a triangle, edges shared by two triangles are drawn once (the
// top-left rule), and pictures are sampled at the nearest texel. The blending itself is in
// pixel_rows.h.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/effects.h"
#include "engine/render/image.h"

namespace glow {

class Raster {
 public:
  // A frame of this size to draw into (kept while the size stays).
  void Resize(int width, int height);
  // What has been drawn: opaque, rows from the top.
  Image& frame() { return *frame_; }

  // Later drawing only changes pixels x0 <= x < x1, y0 <= y < y1 (rows from the top).
  void SetClip(int x0, int y0, int x1, int y1);
  void ClearClip() { SetClip(0, 0, w_, h_); }
  // Replaces the pixels of the part of the rectangle inside the clip.
  void Fill(int x0, int y0, int x1, int y1, uint32_t argb);
  // Pulls each pixel towards `color`, keeping columns[x] * rows[y] (0..1) of what is there,
  // for the rectangle starting at x0, y0 as long as the lists: a vignette in one pass.
  void ShadeSeparable(int x0, int y0, const std::vector<float>& columns, const std::vector<float>& rows, uint32_t color);
  // Triangles given as SDL_RenderGeometry takes them: three indices into v for each.
  void Draw(const Image* texture, Blend blend, const SDL_Vertex* v, const int* indices, int indexCount);

 private:
  struct Corner {
    float x, y, u, v;
    uint32_t color;  // 0xAARRGGBB
  };
  // c[1] and c[2] are the corners both triangles share: the diagonal.
  bool DrawRect(const Image* texture, Blend blend, const Corner (&c)[4]);
  void DrawTriangle(const Image* texture, Blend blend, const Corner& a, const Corner& b, const Corner& c);

  std::unique_ptr<Image> frame_ = std::make_unique<Image>(1, 1);
  int w_ = 1, h_ = 1;
  int cx0_ = 0, cy0_ = 0, cx1_ = 1, cy1_ = 1;
};

}  // namespace glow
