#pragma once
// Pixels in memory: what art is baked into, fonts render glyphs into and textures are made
// from. Colours are 0xAARRGGBB with straight (not premultiplied) alpha, rows from the top.
#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace glow {

class Image {
 public:
  Image(int width, int height);  // fully transparent
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t at(int x, int y) const { return row(y)[x]; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

  void Clear(uint32_t argb = 0) {
    std::fill(pixels_.begin(), pixels_.end(), argb);
    Touch();
  }
  // Grows the image downwards, keeping what it holds and filling the new rows (font atlases).
  void GrowHeight(int height, uint32_t fill = 0);
  // Textures made from the image follow it: call after changing pixels.
  void Touch() { ++version_; }

  // Which texels can show at all, worked out once per version: whether every one is
  // opaque, and for each row the first and one-past-last texel that is not fully clear.
  struct Coverage {
    bool opaque = false;
    std::vector<std::pair<int, int>> rows;
  };
  const Coverage& coverage() const;
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }

  // A copy of a surface in any format; null with the SDL error logged when it cannot convert.
  static std::shared_ptr<Image> FromSurface(SDL_Surface* surface, const std::string& what);

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 1;
  uint64_t id_;
  mutable Coverage coverage_;
  mutable uint64_t coverageVersion_ = 0;
};

inline uint32_t PackColor(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}
inline Color UnpackColor(uint32_t p) {
  return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

}  // namespace glow
