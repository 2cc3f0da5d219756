/*
 * Holds pixel buffers whose id and version let textures and cached results follow them. Changes of
 * size or content raise the version through Touch, and coverage() rescans only when it differs
 * from the one last scanned. Destroying an image reports its id to the TextureStore.
 */
#include "engine/render/image.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <cstring>

#include "engine/render/texture_store.h"

namespace glow {
namespace {
std::atomic<uint64_t> g_nextImageId{1};
}

// Sizes below 1 become 1, so there is at least one texel.
Image::Image(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, 0u), id_(g_nextImageId++) {}

Image::~Image() { TextureStore::ImageGone(id_); }

void Image::GrowHeight(int height, uint32_t fill) {
  if (height <= height_) return;
  // The width is unchanged and rows are stored from the top, so the added elements are exactly the
  // new bottom rows. Pointers from row() may dangle after this.
  pixels_.resize(static_cast<size_t>(width_) * height, fill);
  height_ = height;
  Touch();
}

const Image::Coverage& Image::coverage() const {
  if (coverageVersion_ == version_) return coverage_;
  coverage_.opaque = true;
  coverage_.rows.assign(height_, {0, 0});
  for (int y = 0; y < height_; ++y) {
    const uint32_t* r = row(y);
    int first = 0, end = width_;
    while (first < end && (r[first] >> 24) == 0) ++first;
    while (end > first && (r[end - 1] >> 24) == 0) --end;
    // A row of clear, ink, ink, clear gives {1, 3}; a fully clear row of 4 gives the empty range
    // {4, 4}.
    coverage_.rows[y] = {first, end};
    for (int x = 0; x < width_ && coverage_.opaque; ++x) coverage_.opaque = (r[x] >> 24) == 255;
  }
  coverageVersion_ = version_;
  return coverage_;
}

std::shared_ptr<Image> Image::FromSurface(SDL_Surface* surface, const std::string& what) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    spdlog::error("{}: cannot read its pixels: {}", what, SDL_GetError());
    return nullptr;
  }
  auto image = std::make_shared<Image>(argb->w, argb->h);
  SDL_LockSurface(argb);
  // Copied row by row, because a surface's pitch may be larger than its width in bytes.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(image->row(y), static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace glow
