#pragma once
// A strip of pictures stretched between two markers: a start cap, middle pieces and an end
// cap. Terrain edges are drawn with it: move either marker and the middles stretch, and are
// added or dropped so that none is squeezed or pulled far from its own shape. A piece
// template that carries a volume makes the drawn edge the solid edge.
//
// Played, the strip is laid once at the start. In a tool that builds the scene rather than
// plays it, it follows the markers every frame while `editMode` is on and is taken away when
// it is off; `forceDelete` also clears every other child of the brush but the two markers.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

class SpriteBrush : public glow::Behaviour {
 public:
  glow::TemplateRef spriteTemplate;     // one piece: an object with a sprite renderer
  glow::SpriteRef startSprite;
  std::vector<glow::SpriteRef> mainSprites;  // middles take them in turn
  glow::SpriteRef endSprite;
  glow::Ref<glow::SceneObject> startPoint, endPoint;
  float tileOffset = -0.0005f;          // added to each piece's width: a slight overlap
  bool editMode = false;
  bool forceDelete = false;

  static void Describe(glow::ClassBuilder<SpriteBrush>& c);

  void Start() override;
  void Update() override;
  void InitBrush();
  void RenderBrush();
  void DestroyBrush();
  void ForceDelete();

  // For tests and tools: the middles as laid out now.
  const std::vector<glow::Ref<glow::SceneObject>>& middles() const { return mainObjects; }

 private:
  glow::SceneObject* MakePiece(const glow::SpriteRef& picture, float& width);
  void Drop(glow::Ref<glow::SceneObject>& piece);

  float offsetZ = 0.01f;  // depth step between pieces
  bool init = false;
  bool beforePlay = false;
  glow::Ref<glow::SceneObject> startObject, endObject;
  std::vector<glow::Ref<glow::SceneObject>> mainObjects;
  float startWidth = 0, mainWidth = 0, endWidth = 0;
  float templateScaleX = 1;
};
