#pragma once
// The SDL textures of images on one SDL renderer: made on first use, uploaded again when the
// image changes, dropped when the image goes. Textures belong to their renderer, so a store
// must be destroyed while its renderer still exists.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/image.h"

namespace glow {

class TextureStore {
 public:
  explicit TextureStore(SDL_Renderer* renderer);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Null (with one error logged) when SDL cannot make the texture.
  SDL_Texture* Get(const Image& image);
  size_t size() const { return textures_.size(); }

  // Called by images as they go.
  static void ImageGone(uint64_t imageId);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int height = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Entry> textures_;
};

}  // namespace glow
