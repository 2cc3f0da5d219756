/*
 * Lays a grid of picture tiles and, in play, keeps loaded those within `distance` of the main
 * camera. CalcVecs turns the object's position into a map from tile index to position;
 * CalcAndLoadSpriteInView walks that map and creates, moves or unloads the tile held under the
 * same index in `sprites`. In play this runs from FixedUpdate; outside it, Update does the same
 * while `editMode` is on and unloads everything while it is off. The grid's spacing is `tileSize`,
 * so CalcTileSize has to run before the first CalcVecs.
 */
#include "game/camera/sprite_in_view_loader.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"

void SpriteInViewLoader::Describe(glow::ClassBuilder<SpriteInViewLoader>& c) {
  c.Field("spriteTemplate", &SpriteInViewLoader::spriteTemplate);
  c.Field("resourceFolder", &SpriteInViewLoader::resourceFolder);
  c.Field("tilesX", &SpriteInViewLoader::tilesX);
  c.Field("tilesY", &SpriteInViewLoader::tilesY);
  c.Field("offset", &SpriteInViewLoader::offset);
  c.Field("tileOffset", &SpriteInViewLoader::tileOffset);
  c.Field("offsetZ", &SpriteInViewLoader::offsetZ);
  c.Field("distance", &SpriteInViewLoader::distance);
  c.Field("editMode", &SpriteInViewLoader::editMode);
}
GLOW_COMPONENT(SpriteInViewLoader)

std::string SpriteInViewLoader::TileName(const std::string& folder, int index) {
  // Indexes count from 0 but pictures from 1, padded to two digits: index 8 gives "/sprite_09" and
  // index 9 gives "/sprite_10".
  const int k = index + 1;
  return folder + (k < 10 ? "/sprite_0" : "/sprite_") + std::to_string(k);
}

void SpriteInViewLoader::Start() {
  if (!init) CalcTileSize();
}

glow::SceneObject* SpriteInViewLoader::MakeTile(int index) {
  glow::SceneObject* tile = object()->scene()->Instantiate(spriteTemplate, object());
  if (!tile) return nullptr;
  tile->SetActive(true);
  if (auto* r = tile->GetComponentInChildren<glow::SpriteRenderer>()) r->sprite = glow::LoadSprite(TileName(resourceFolder, index));
  return tile;
}

// The picture is let go before the object (whose destruction waits for the end of the frame),
// so its memory goes at once.
void SpriteInViewLoader::Unload(glow::Ref<glow::SceneObject>& tile) {
  if (!tile) return;
  for (auto* r : tile->GetComponentsInChildren<glow::SpriteRenderer>(true)) r->sprite = nullptr;
  tile->SetActive(false);
  object()->scene()->Destroy(tile.get());
  tile = nullptr;
}

// Loads tile 0 just to read its drawn width, then unloads it again. If no tile can be made, `init`
// stays false and `tileSize` keeps its old value.
void SpriteInViewLoader::CalcTileSize() {
  glow::SceneObject* probe = MakeTile(0);
  if (!probe) return;
  if (auto* r = probe->GetComponentInChildren<glow::SpriteRenderer>()) tileSize = r->bounds().size().x + tileOffset;
  glow::Ref<glow::SceneObject> gone = probe;
  Unload(gone);
  glow::ReleaseUnusedSprites();
  init = true;
}

void SpriteInViewLoader::ClearAllSpritesInEditMode() {
  bool any = false;
  for (auto& [index, tile] : sprites) {
    // Read before Unload, which empties the reference.
    any = any || tile;
    Unload(tile);
  }
  if (any) glow::ReleaseUnusedSprites();
}

void SpriteInViewLoader::CalcVecs() {
  const glow::Vec3 here = transform().position();
  const glow::Vec2 p{here.x + offset.x, here.y + offset.y};
  // A move of less than about 0.00001 units keeps the grid as it is; the empty check lets the
  // first call build it even when the object sits at the initial starting point.
  if ((p - startingPoint.xy()).LengthSquared() < 1e-10f && !vecs.empty()) return;
  startingPoint = {p.x, p.y, here.z + offset.z};
  vecs.clear();
  for (int i = 0; i < tilesY; ++i)
    for (int j = 0; j < tilesX; ++j) {
      const int n = i * tilesX + j;
      // With 4 columns, n = 6 is row 1, column 2: two spacings right and one down. At the default
      // depths its z is 8 + 0.01 * 6 = 8.06, so overlapping neighbours never share a depth.
      vecs[n] = {startingPoint.x + tileSize * j, startingPoint.y - tileSize * i, offset.z + offsetZ * n};
    }
}

void SpriteInViewLoader::CalcAndLoadSpriteInView() {
  const glow::Camera* cam = glow::Camera::main();
  if (!cam) return;
  const glow::Vec3 c = cam->transform().position();
  bool released = false;
  for (const auto& [n, v] : vecs) {
    glow::Ref<glow::SceneObject>& tile = sprites[n];
    // Taking the base depth off leaves only the tile's small depth step, so how far back the
    // camera stands does not count as distance.
    const float d = glow::Vec3{v.x - c.x, v.y - c.y, v.z - offset.z}.Length();
    if (d > distance && !editMode) {
      released = released || tile;
      Unload(tile);
      continue;
    }
    if (!tile) tile = MakeTile(n);
    if (tile && !(tile->transform().position() == v)) tile->transform().SetPosition(v);
  }
  // Done once after the loop, however many tiles went, and not at all when none did.
  if (released) glow::ReleaseUnusedSprites();
}

void SpriteInViewLoader::Update() {
  if (glow::IsPlaying()) return;
  if (editMode) {
    CalcVecs();
    CalcAndLoadSpriteInView();
  } else {
    ClearAllSpritesInEditMode();
  }
}

void SpriteInViewLoader::FixedUpdate() {
  if (glow::IsPlaying()) {
    // In play, `editMode` stops the streaming altogether.
    if (editMode) return;
    CalcVecs();
    CalcAndLoadSpriteInView();
    return;
  }
  Update();
}
