/*
 * Draws the scene in two stages: each live renderer is asked once for its mesh, giving a list of
 * items, then each camera, lowest depth first, culls and sorts that list for itself and paints it.
 * Draw opens the painter's frame and FrameEnd closes it, leaving room between them for the UI to
 * draw on top. DrawView runs the same two stages with a list and a painter of its own, so it
 * leaves the frame's list and the record of seen renderers alone.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/physics/debug_shapes.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/mesh_drawing.h"
#include "engine/render/post_pass.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/message.h"
#include "engine/scene/scene_object.h"

namespace glow {

RenderSystem::RenderSystem(SDL_Renderer* renderer, bool sdlOnly) : painter_(renderer, sdlOnly) {}

void RenderSystem::SceneLoaded(Scene&) { ReleaseUnusedSprites(); }

// After the UI has drawn too.
void RenderSystem::FrameEnd(Scene&) { painter_.EndFrame(); }

void RenderSystem::Animate(Scene& scene, float dt) {
  // A copy: a renderer may switch others on or off as it moves.
  std::vector<Renderer*> renderers = Renderer::all();
  for (Renderer* r : renderers)
    if (r->object()->scene() == &scene) r->Advance(dt);
}

// The frame number set first is what MarkSeen stores. isVisible compares against it only after
// EndDrawnFrame, so during drawing it still answers for the previous frame.
void RenderSystem::Draw(Scene& scene) {
  Renderer::BeginDrawnFrame();
  std::vector<Camera*> cameras;
  for (Camera* c : Camera::all())
    if (c->object()->scene() == &scene) cameras.push_back(c);
  // Stable, so cameras of equal depth keep the order of Camera::all().
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Black shows only where no camera clears its own background over the whole screen.
  const Vec2 screen = ScreenSize();
  bool covered = false;
  // One camera must match the screen exactly: two clearing cameras that each fill half of it leave
  // `covered` false.
  for (Camera* c : cameras)
    covered = covered || (c->clearBackground && c->pixelRect() == Rect{0, 0, screen.x, screen.y});
  painter_.BeginFrame(screen, !covered);
  CollectItems(scene, items_);
  for (Camera* c : cameras) DrawCamera(*c, items_);
  if (Camera* main = Camera::main(); main && PhysicsDebugDrawOn()) {
    CameraView view = main->view();
    painter_.Clip(&view.pixels);
    DrawPhysicsOverlay(painter_, view, scene);
  }
  painter_.Clip(nullptr);
  Renderer::EndDrawnFrame();
}

// Prepare runs even for renderers no camera will see, since culling needs their bounds. The live
// list is walked without a copy, so Prepare must not enable or disable a renderer.
void RenderSystem::CollectItems(Scene& scene, std::vector<Item>& items) {
  items.clear();
  for (Renderer* r : Renderer::all()) {
    if (r->object()->scene() != &scene) continue;
    DrawSource s = r->Prepare();
    if (!s.mesh || s.mesh->empty()) continue;
    Affine toWorld = s.worldSpace ? Affine{} : WorldAffine(r->transform());
    // Effects shaped across a stretched sprite stay round in the world.
    float height = toWorld.y.Length();
    // A sprite with aspect 1 scaled to 2 by 1 gets aspect 2. A height of zero would divide by
    // zero, so the aspect then stays as it was.
    if (height > 0) s.aspect *= toWorld.x.Length() / height;
    items.push_back({r, s, toWorld, Transformed(s.mesh->bounds(), toWorld), r->object()->layer()});
  }
}

void RenderSystem::DrawView(Painter& painter, Scene& scene, const CameraView& view, const Camera& layersOf) {
  std::vector<Item> items;
  CollectItems(scene, items);
  painter.Clip(&view.pixels);
  DrawItems(painter, view, layersOf, items, false);
  painter.Clip(nullptr);
}

void RenderSystem::DrawCamera(Camera& camera, const std::vector<Item>& items) {
  const CameraView view = camera.view();
  if (view.pixels.width <= 0 || view.pixels.height <= 0) return;
  painter_.Clip(&view.pixels);
  if (camera.clearBackground) painter_.Fill(view.pixels, camera.backgroundColor);
  DrawItems(painter_, view, camera, items, true);
  for (PostPass* pass : camera.object()->GetComponents<PostPass>())
    if (pass->enabled() && pass->material) DrawViewportPass(painter_, view, *pass->material);
  painter_.Flush();
}

void RenderSystem::DrawItems(Painter& painter, const CameraView& view, const Camera& layersOf,
                             const std::vector<Item>& items, bool seen) {
  const ViewPlanes planes = view.Planes();
  struct Visible {
    const Item* item;
    float depth;
  };
  std::vector<Visible> visible;
  for (const Item& it : items) {
    if (!layersOf.drawsLayer(it.layer) || !TestPlanesAABB(planes, it.bounds)) continue;
    if (seen) it.renderer->MarkSeen();
    visible.push_back({&it, view.worldToView.Point(it.bounds.center).z});
  }
  // Serials are unique, so no two items compare equal and the order cannot flicker between frames;
  // of two otherwise equal renderers the older lies underneath.
  std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
    const Renderer& ra = *a.item->renderer;
    const Renderer& rb = *b.item->renderer;
    if (ra.sortingLayer.index != rb.sortingLayer.index) return ra.sortingLayer.index < rb.sortingLayer.index;
    if (ra.sortingOrder != rb.sortingOrder) return ra.sortingOrder < rb.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;  // far first, so near ones cover them
    return ra.serial() < rb.serial();
  });
  for (const Visible& v : visible) {
    Renderer& r = *v.item->renderer;
    // Lets behaviours react just before their object is drawn (not for a tool's picture).
    if (seen) SendMessageIfReceived(r.object(), "OnWillRenderObject");
    // Colour and material are read after the message, so a change made in OnWillRenderObject shows
    // in this very draw. The transform was fixed when the items were collected.
    const Material* m = r.sharedMaterial.get();
    MeshDraw d{v.item->source.mesh, v.item->source.texture, v.item->toWorld,
               m ? r.color * m->color() : r.color, m, v.item->source.aspect};
    DrawMesh(painter, view, d);
  }
  painter.Flush();
}

}  // namespace glow
