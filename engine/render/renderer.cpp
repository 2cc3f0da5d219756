#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace glow {
namespace {

std::vector<Renderer*>& liveRenderers() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

uint64_t g_nextSerial = 1;
int64_t g_drawingFrame = -1;  // the frame being drawn
int64_t g_drawnFrame = -1;    // the last frame drawn to the end

}  // namespace

Renderer::Renderer() : serial_(g_nextSerial++) {}

void Renderer::OnEnable() { liveRenderers().push_back(this); }
void Renderer::OnDisable() { std::erase(liveRenderers(), this); }

const std::vector<Renderer*>& Renderer::all() { return liveRenderers(); }

Material* Renderer::material() {
  // A material put in since the copy was made is copied in turn.
  if (!own_ || sharedMaterial.get() != own_) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : MakeMaterial(Effect::Sprite);
    own_ = sharedMaterial.get();
  }
  return sharedMaterial.get();
}

bool Renderer::isVisible() const { return seenInFrame_ >= 0 && seenInFrame_ == g_drawnFrame; }

Bounds Renderer::bounds() {
  DrawSource s = Prepare();
  if (!s.mesh) return {transform().position(), {}};
  return s.worldSpace ? s.mesh->bounds() : Transformed(s.mesh->bounds(), WorldAffine(transform()));
}

void Renderer::BeginDrawnFrame() { g_drawingFrame = std::max(g_drawingFrame, g_drawnFrame) + 1; }
void Renderer::EndDrawnFrame() { g_drawnFrame = g_drawingFrame; }
void Renderer::MarkSeen() { seenInFrame_ = g_drawingFrame; }

}  // namespace glow
