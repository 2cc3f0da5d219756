#include "engine/render/texture_store.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/platform/platform.h"

namespace glow {
namespace {
// Never destroyed: images held by static caches ask it about their textures at exit.
std::vector<TextureStore*>& liveStores() {
  static auto* stores = new std::vector<TextureStore*>;
  return *stores;
}
}  // namespace

TextureStore::TextureStore(SDL_Renderer* renderer) : renderer_(renderer) { liveStores().push_back(this); }

TextureStore::~TextureStore() {
  std::erase(liveStores(), this);
  // When the platform has already gone, SDL freed these with their renderer.
  Platform* p = Platform::current();
  if (!p || p->renderer() != renderer_) return;
  for (auto& [id, e] : textures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

void TextureStore::ImageGone(uint64_t imageId) {
  for (TextureStore* store : liveStores()) {
    auto it = store->textures_.find(imageId);
    if (it == store->textures_.end()) continue;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    store->textures_.erase(it);
  }
}

SDL_Texture* TextureStore::Get(const Image& image) {
  if (!renderer_) return nullptr;
  Entry& e = textures_[image.id()];
  // A texture SDL refused stays refused until the image changes: one error, not one a frame.
  if (e.version == image.version()) return e.texture;
  if (e.texture && e.height != image.height()) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(),
                                  image.height());
    if (!e.texture) {
      spdlog::error("cannot make a {}x{} texture: {}", image.width(), image.height(), SDL_GetError());
      e.version = image.version();
      return nullptr;
    }
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.height = image.height();
  }
  SDL_UpdateTexture(e.texture, nullptr, image.pixels().data(), image.width() * 4);
  e.version = image.version();
  return e.texture;
}

}  // namespace glow
