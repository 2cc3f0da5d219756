#pragma once
// Triangles on their way to the screen, gathered in screen pixels. With a graphics card they
// go to SDL_RenderGeometry in as few calls as the pictures and blending allow; on SDL's
// software renderer (headless runs) our own raster draws them, several times faster, and
// the finished frame is handed to SDL in one copy.
#include <SDL2/SDL_render.h>

#include <vector>

#include "engine/render/effects.h"
#include "engine/render/raster.h"
#include "engine/render/rect.h"
#include "engine/render/texture_store.h"

namespace glow {

// SDL's pixels: origin at the top left, y down.
struct ScreenVertex {
  float x = 0, y = 0;
  Color color;
  float u = 0, v = 0;  // texture: (0, 0) is the picture's top-left corner
};

class Painter {
 public:
  // Without an SDL renderer (no screen) everything given to it is dropped. `sdlOnly` sends
  // everything to SDL even on a software renderer, to compare the two.
  explicit Painter(SDL_Renderer* renderer, bool sdlOnly = false);

  SDL_Renderer* renderer() const { return renderer_; }

  // Headless frames that nobody will look at skip the pixel work, which is nearly all of a
  // headless frame: everything given is dropped, as without a screen. Cameras still work out
  // what they see.
  void SetPixelsWanted(bool wanted) { pixelsWanted_ = wanted; }
  Vec2 screen() const { return screen_; }

  // A new frame on a screen of this size: all of it black, unless the caller will cover it.
  void BeginFrame(Vec2 screenSize, bool clear = true);
  // Everything of the frame has been drawn: it goes to the SDL renderer.
  void EndFrame();
  // The picture and blending of the triangles that follow.
  void Use(const Image* texture, Blend blend);
  int Add(const ScreenVertex& v);  // the new vertex's index
  void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // The triangle cut along whole texture coordinates, so the picture repeats across it.
  void WrappedTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
  void Flush();

  // Later drawing only changes this part of the screen (pixels, origin bottom-left); null: all.
  void Clip(const Rect* pixels);
  // Replaces the pixels there with the colour (no blending): clearing a camera's viewport.
  void Fill(const Rect& pixels, Color color);
  // Whether separable shading (below) can be used: only on our own raster.
  bool shadesSeparably() const { return ownRaster_; }
  // Pulls the pixels of the rectangle towards `color`, keeping columns[i] * rows[j] of them
  // (one value per pixel column and row, from the bottom-left).
  void ShadeSeparable(const Rect& pixels, const std::vector<float>& columns, const std::vector<float>& rows, Color color);

  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
  };
  Stats stats;  // of the current frame

 private:
  SDL_Rect ToSdl(const Rect& pixels) const;

  SDL_Renderer* renderer_;
  bool ownRaster_;
  bool pixelsWanted_ = true;
  Raster raster_;
  TextureStore textures_;
  Vec2 screen_{1, 1};
  const Image* texture_ = nullptr;
  Blend blend_ = Blend::Alpha;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace glow
