/*
 * Hands the mesh to the renderer with its picture and proportions, or nothing when there are no
 * triangles.
 */
#include "engine/render/mesh_renderer.h"

namespace glow {

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
  Renderer::Describe(c);
  c.Field("mesh", &MeshRenderer::mesh);
  c.Field("texture", &MeshRenderer::texture);
}
GLOW_COMPONENT(MeshRenderer)

DrawSource MeshRenderer::Prepare() {
  if (mesh.empty()) return {};
  SpriteRef picture = texture ? texture : sharedMaterial ? sharedMaterial->GetTexture("_MainTex") : nullptr;
  Vec3 size = mesh.bounds().size();
  // A 4 by 2 mesh has aspect 2; one without height takes 1 instead of dividing by zero.
  return {&mesh, picture ? picture->image.get() : nullptr, false, size.y > 0 ? size.x / size.y : 1};
}

}  // namespace glow
