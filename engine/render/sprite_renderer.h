#pragma once
// Draws a sprite at its object: pivot at the object's position, one world unit per
// `pixelsPerUnit` pixels of the picture, flipped on either axis if asked.
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace glow {

class SpriteRenderer : public Renderer {
 public:
  SpriteRef sprite;  // null: draws nothing
  bool flipX = false;
  bool flipY = false;

  static void Describe(ClassBuilder<SpriteRenderer>& c);

  DrawSource Prepare() override;

 private:
  Mesh quad_;
  std::weak_ptr<const Sprite> builtFor_;
  bool builtFlipX_ = false, builtFlipY_ = false;
  int builtGrid_ = 0;
};

}  // namespace glow
