/*
 * Lays a grid of tiles over the rectangle between two markers at Start, then wakes on a timer for
 * as long as the routine runs and switches off the tiles near the player. The tile's scale has to
 * be measured before the grid is built, because tileScale_ sets both the spacing and the clearing
 * distance. UpdateMap works only on the list that Start filled.
 */
#include "game/camera/fog.h"

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"

void Fog::Describe(glow::ClassBuilder<Fog>& c) {
  c.Field("sprite", &Fog::sprite);
  c.Field("start", &Fog::start);
  c.Field("end", &Fog::end);
  c.Field("distanceFactor", &Fog::distanceFactor);
}
GLOW_COMPONENT(Fog)

// A prefab's scale is only known once it is built.
glow::Vec3 Fog::TileScale() const {
  // An object that already exists can be read directly; otherwise a probe copy is built, measured
  // and destroyed, with a scale of 1 if building fails.
  if (sprite.object) return sprite.object->transform().lossyScale();
  glow::Scene* scene = object()->scene();
  glow::SceneObject* probe = scene->Instantiate(sprite);
  if (!probe) return {1, 1, 1};
  const glow::Vec3 s = probe->transform().lossyScale();
  scene->Destroy(probe);
  return s;
}

void Fog::Start() {
  glow::Scene* scene = object()->scene();
  player = scene->FindWithTag("Player");
  if (sprite && start && end) {
    tileScale_ = TileScale();
    // With a tile scale of 2 and a factor of 0.75 the step is 1.5, so markers at x 0 and 4 give
    // columns at 0, 1.5 and 3.
    const float stepX = tileScale_.x * distanceFactor, stepY = tileScale_.y * distanceFactor;
    const glow::Vec3 a = start->transform().position(), b = end->transform().position();
    // A zero or negative step would never end the grid.
    if (stepX > 0 && stepY > 0)
      for (float x = a.x; x < b.x; x += stepX)
        for (float y = a.y; y > b.y; y -= stepY) {
          glow::SceneObject* tile = scene->Instantiate(sprite, {x, y, a.z}, glow::Quat{}, object());
          if (!tile) continue;
          tile->SetActive(true);
          sprites.push_back(tile);
        }
  }
  StartRoutine(UpdateMap());
}

glow::Routine Fog::UpdateMap() {
  for (;;) {
    co_await glow::Wait(kUpdatePeriod);
    if (!player) continue;
    const glow::Vec2 at = player->transform().position().xy();
    // With a tile picture one world unit wide, the scale is the tile's width.
    const float reach = tileScale_.x * 1.1f;
    // Tiles already cleared are skipped before their distance is measured.
    for (const auto& tile : sprites)
      if (tile && tile->activeSelf() && Distance(tile->transform().position().xy(), at) <= reach)
        tile->SetActive(false);
  }
}
