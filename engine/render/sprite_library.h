#pragma once
// Sprites by name, from assets/art: NAME.json (procedural art, art.h) or NAME.png. Each is
// baked or read once and shared while anything holds it. A missing or broken file logs one
// error naming the file and gives a placeholder that is plain to see, never a crash.
#include <string>
#include <string_view>

#include "engine/render/art.h"
#include "engine/render/sprite.h"

namespace glow {

// Null for an empty name.
SpriteRef LoadSprite(std::string_view name);
// A sprite baked from a description given in code, shared under `name` like loaded ones.
SpriteRef BakeSprite(const std::string& name, const ArtDescription& art);
// Forgets sprites that nothing else holds, so their memory goes (streamed backgrounds).
void ReleaseUnusedSprites();
size_t LoadedSpriteCount();
// Bytes of picture the loaded sprites hold (what streaming keeps bounded).
size_t LoadedSpriteBytes();

}  // namespace glow
