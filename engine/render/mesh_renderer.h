#pragma once
// Draws a mesh that the game builds or changes at run time (ribbons, seams, planes), or
// one given in the scene file. Its picture is `texture`, else the material's "_MainTex".
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace glow {

class MeshRenderer : public Renderer {
 public:
  Mesh mesh;
  SpriteRef texture;

  static void Describe(ClassBuilder<MeshRenderer>& c);

  DrawSource Prepare() override;
};

}  // namespace glow
