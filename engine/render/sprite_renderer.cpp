#include "engine/render/sprite_renderer.h"

#include "engine/render/effects.h"

namespace glow {

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
  Renderer::Describe(c);
  c.Field("sprite", &SpriteRenderer::sprite);
  c.Field("flipX", &SpriteRenderer::flipX);
  c.Field("flipY", &SpriteRenderer::flipY);
}
GLOW_COMPONENT(SpriteRenderer)

DrawSource SpriteRenderer::Prepare() {
  if (!sprite || !sprite->image) return {};
  // Effects shaped across the sprite need vertices inside it, not only at its corners.
  const int grid = sharedMaterial ? EffectGrid(sharedMaterial->effect()) : 1;
  const Vec2 size = sprite->size();
  // Compared by identity without holding the sprite, so a picture let go elsewhere (a
  // streamed tile) is freed at once rather than with this renderer.
  const bool sameSprite = !builtFor_.owner_before(sprite) && !sprite.owner_before(builtFor_) && !builtFor_.expired();
  if (!sameSprite || builtFlipX_ != flipX || builtFlipY_ != flipY || builtGrid_ != grid) {
    builtFor_ = sprite;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
    builtGrid_ = grid;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    const Vec2 origin{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
    for (int j = 0; j <= grid; ++j)
      for (int i = 0; i <= grid; ++i) {
        float fx = static_cast<float>(i) / grid, fy = static_cast<float>(j) / grid;
        // Flipping mirrors the picture about the pivot, as turning the object around would.
        float x = origin.x + fx * size.x, y = origin.y + fy * size.y;
        vertices.push_back({flipX ? -x : x, flipY ? -y : y, 0});
        uvs.push_back({fx, fy});
      }
    for (int j = 0; j < grid; ++j)
      for (int i = 0; i < grid; ++i) {
        int a = j * (grid + 1) + i, b = a + 1, c = a + grid + 1, d = c + 1;
        triangles.insert(triangles.end(), {a, b, d, a, d, c});
      }
    quad_.SetVertices(std::move(vertices));
    quad_.SetUVs(std::move(uvs));
    quad_.SetTriangles(std::move(triangles));
  }
  return {&quad_, sprite->image.get(), false, size.y > 0 ? size.x / size.y : 1};
}

}  // namespace glow
