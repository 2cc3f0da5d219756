/*
 * Finds sprites by name, building each on first request and sharing it from one cache afterwards.
 * Loading helpers log their failure and return null, which the two public entry points turn into a
 * placeholder, so a caller with a non-empty name gets something to draw.
 */
#include "engine/render/sprite_library.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/assets.h"

namespace glow {
namespace {

// The cache holds one reference to each sprite, which ReleaseUnusedSprites relies on when it
// counts owners.
std::unordered_map<std::string, SpriteRef>& spriteCache() {
  static std::unordered_map<std::string, SpriteRef> sprites;
  return sprites;
}

std::shared_ptr<Image> ReadPng(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    spdlog::error("art {}: cannot read the picture: {}", path, IMG_GetError());
    return nullptr;
  }
  auto image = Image::FromSurface(s, path);
  SDL_FreeSurface(s);
  return image;
}

std::shared_ptr<Sprite> MakePlaceholder(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->image = std::make_shared<Image>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      bool edge = x < 2 || y < 2 || x > 61 || y > 61;
      // Squares of 16 pixels: x = 20, y = 5 gives 1 + 0, odd, so dark.
      bool magenta = ((x / 16) + (y / 16)) % 2 == 0;
      s->image->row(y)[x] = edge || magenta ? 0xffff00ffu : 0xff101010u;
    }
  s->pixelsPerUnit = 64;
  s->placeholder = true;
  return s;
}

// Sprite from an art description; null (logged) when its base picture cannot be read.
std::shared_ptr<Sprite> Bake(const std::string& name, const ArtDescription& art) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  if (!art.image.empty()) {
    s->image = ReadPng(AssetPath("art", art.image, ""));
    if (!s->image) return nullptr;
  } else {
    s->image = std::make_shared<Image>(art.width, art.height);
  }
  if (!art.layers.empty()) BakeArt(art.layers, *s->image);
  // Without a scale the sprite becomes one world unit wide: a 256 by 128 picture measures 1 by
  // 0.5.
  s->pixelsPerUnit = art.pixelsPerUnit > 0 ? art.pixelsPerUnit : static_cast<float>(s->image->width());
  s->pivot = art.pivot;
  s->border = art.border;
  return s;
}

std::shared_ptr<Sprite> LoadFromFiles(const std::string& name) {
  const std::string json = AssetPath("art", name, ".json"), png = AssetPath("art", name, ".png");
  // A description wins over a picture of the same name, and a broken one gives a placeholder
  // without trying the PNG.
  if (FileExists(json)) {
    std::string text;
    ReadFile(json, text);
    // The flags turn exceptions off, so bad text comes back as a discarded value, and allow
    // comments in the file.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) {
      spdlog::error("art {}: not valid JSON; drawing a placeholder", json);
      return nullptr;
    }
    ArtDescription art;
    if (auto err = ParseArt(doc, art)) {
      spdlog::error("art {}: {}; drawing a placeholder", json, *err);
      return nullptr;
    }
    return Bake(name, art);
  }
  // A bare PNG keeps Sprite's defaults: a centred pivot and 100 pixels per unit, so 200 pixels
  // span 2 units.
  if (FileExists(png)) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->image = ReadPng(png);
    return s->image ? s : nullptr;
  }
  spdlog::error("art '{}' not found: neither {} nor {} exists; drawing a placeholder", name, json, png);
  return nullptr;
}

}  // namespace

SpriteRef LoadSprite(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& c = spriteCache();
  std::string key(name);
  if (auto it = c.find(key); it != c.end()) return it->second;
  std::shared_ptr<Sprite> s;
  // Art names are looked up inside assets/art only, like prefabs in theirs.
  if (key.find("..") != std::string::npos) spdlog::error("art '{}': names stay inside assets/art; drawing a placeholder", key);
  else s = LoadFromFiles(key);
  if (!s) s = MakePlaceholder(key);
  // Placeholders are cached too, so a failed name is neither read nor logged again on the next
  // request.
  c[key] = s;
  return s;
}

// Shares its names with LoadSprite: if the name is already cached, that sprite is returned and
// `art` is ignored.
SpriteRef BakeSprite(const std::string& name, const ArtDescription& art) {
  auto& c = spriteCache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  std::shared_ptr<Sprite> s = Bake(name, art);
  if (!s) s = MakePlaceholder(name);
  c[name] = s;
  return s;
}

// A use count of 1 means the cache is the last owner. Anything still in use must therefore hold a
// SpriteRef, not a bare pointer.
void ReleaseUnusedSprites() {
  // Placeholders stay, so a missing file is reported once, not on every reload.
  std::erase_if(spriteCache(), [](auto& entry) { return entry.second.use_count() == 1 && !entry.second->placeholder; });
}

size_t LoadedSpriteCount() { return spriteCache().size(); }

// Counts four bytes per pixel, so a 64 by 64 placeholder adds 16384. The cast comes first so the
// product is computed in size_t.
size_t LoadedSpriteBytes() {
  size_t bytes = 0;
  for (const auto& [name, sprite] : spriteCache())
    if (sprite->image) bytes += static_cast<size_t>(sprite->image->width()) * sprite->image->height() * sizeof(uint32_t);
  return bytes;
}

void FieldTraits<SpriteRef>::Read(SpriteRef& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) v = nullptr;
  else if (j.is_string()) v = LoadSprite(j.get<std::string>());
  else ctx.Error(std::string("expected the name of a sprite, got ") + detail::JsonTypeName(j));
}

// An empty name clears the sprite, since LoadSprite returns null for it.
void FieldTraits<SpriteRef>::SetString(SpriteRef& v, const std::string& name) { v = LoadSprite(name); }

}  // namespace glow
