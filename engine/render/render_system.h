#pragma once
// Drawing, as a part of the frame: every camera of the scene in depth order, each clearing
// its viewport, drawing what it sees sorted by sorting layer, order and depth, then its post
// passes. Also moves particles and trails on as time passes.
#include <SDL2/SDL_render.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"

namespace glow {

class RenderSystem : public EngineSystem {
 public:
  // Without an SDL renderer nothing is drawn, but cameras still tell renderers whether
  // they would have been seen. `sdlOnly`: see Painter.
  explicit RenderSystem(SDL_Renderer* renderer, bool sdlOnly = false);

  // Art the previous scene alone used is let go.
  void SceneLoaded(Scene& scene) override;
  void Animate(Scene& scene, float dt) override;
  void Draw(Scene& scene) override;
  void FrameEnd(Scene& scene) override;

  Painter& painter() { return painter_; }

  // The scene as `layersOf` would draw it but through `view`, onto a painter of the
  // caller's (a tool's picture): no post passes, and nothing counts as seen.
  static void DrawView(Painter& painter, Scene& scene, const CameraView& view, const Camera& layersOf);

 private:
  struct Item {
    Renderer* renderer;
    DrawSource source;
    Affine toWorld;
    Bounds bounds;
    int layer;
  };
  static void CollectItems(Scene& scene, std::vector<Item>& items);
  static void DrawItems(Painter& painter, const CameraView& view, const Camera& layersOf,
                        const std::vector<Item>& items, bool seen);
  void DrawCamera(Camera& camera, const std::vector<Item>& items);

  Painter painter_;
  std::vector<Item> items_;
};

}  // namespace glow
