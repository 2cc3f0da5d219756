/*
 * Turns object names and world positions into screen points in pixels. A name is resolved to an
 * active object, looked up first in the UI layout and, if it has no node there, projected through
 * the main camera. Each failure on the way gives an empty result.
 */
#include "engine/ui/scene_locator.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_layout.h"

namespace glow {
namespace {

// An inactive match is only a last resort, and ObjectOnScreen then turns it down.
SceneObject* FindByName(Scene& scene, std::string_view name) {
  if (SceneObject* o = scene.Find(name)) return o;
  SceneObject* inactive = nullptr;
  for (auto& o : scene.objects()) {
    if (o->name() != name || o->destroyed()) continue;
    if (o->activeInHierarchy()) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

bool OnScreen(Vec2 p) {
  Vec2 s = ScreenSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.x && p.y <= s.y;
}

}  // namespace

std::optional<Vec2> SceneLocator::ObjectOnScreen(std::string_view name) {
  Engine* engine = Engine::current();
  if (!engine || !engine->scene()) return std::nullopt;
  Scene& scene = *engine->scene();
  SceneObject* o = FindByName(scene, name);
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  for (const UINode& n : LayoutUI(scene, ScreenSize()))
    if (n.object == o) {
      // An element whose centre is off the screen gives nothing; its world position is not tried
      // instead.
      Vec2 c = n.screenCenter();
      return OnScreen(c) ? std::optional<Vec2>(c) : std::nullopt;
    }
  return WorldToScreen(o->transform().position());
}

std::optional<Vec2> SceneLocator::WorldToScreen(Vec3 world) {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  CameraView view = camera->view();
  Vec3 vp = view.WorldToViewport(world);
  // The depth test also drops points behind the camera, whose x and y could still fall within 0 to
  // 1.
  if (vp.z < view.nearClip || vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return std::nullopt;
  Vec3 s = view.ViewportToScreen(vp);
  return Vec2{s.x, s.y};
}

Vec2 SceneLocator::screenSize() { return ScreenSize(); }

}  // namespace glow
