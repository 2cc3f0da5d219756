#pragma once
// A large background cut into a grid of tiles that stream in as the camera comes near and go,
// memory and all, as it leaves. Tile k (from 1) is the picture "<resourceFolder>/sprite_0k"
// below 10 and "<resourceFolder>/sprite_k" from 10 on, read like any art by name.
//
// In a tool that builds the scene rather than plays it, `editMode` shows every tile for the
// designer; without it the tool's view of the scene stays empty.
#include <map>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

class SpriteInViewLoader : public glow::Behaviour {
 public:
  glow::TemplateRef spriteTemplate;   // one tile: an object with a sprite renderer
  std::string resourceFolder;         // under assets/art
  int tilesX = 4, tilesY = 4;         // columns and rows
  glow::Vec3 offset{-15, 15, 8};      // top left tile from the object (x, y); z: base depth
  float tileOffset = -0.0005f;        // added to the tile width: a slight overlap
  float offsetZ = 0.01f;              // depth step from one tile to the next
  float distance = 20;                // tiles farther than this from the camera go
  bool editMode = false;
  float tileSize = 0;                 // spacing of the tiles, measured once
  glow::Vec3 startingPoint;           // the grid's top left as last computed
  std::map<int, glow::Vec3> vecs;     // tile index -> position
  std::map<int, glow::Ref<glow::SceneObject>> sprites;  // tile index -> loaded tile, or none
  bool init = false;

  // The picture of tile `index` (from 0).
  static std::string TileName(const std::string& folder, int index);

  static void Describe(glow::ClassBuilder<SpriteInViewLoader>& c);

  void Start() override;
  void CalcTileSize();
  void ClearAllSpritesInEditMode();
  void CalcVecs();
  void CalcAndLoadSpriteInView();
  void Update() override;
  void FixedUpdate() override;

 private:
  glow::SceneObject* MakeTile(int index);
  void Unload(glow::Ref<glow::SceneObject>& tile);
};
