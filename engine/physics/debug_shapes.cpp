/*
 * Turns a scene's volumes into coloured world-space outlines, gathered afresh on each call, and
 * tells whether the overlay is on; with no current engine or physics system it counts as off.
 */
#include "engine/physics/debug_shapes.h"

#include "engine/physics/body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/volume.h"
#include "engine/scene/scene.h"

namespace glow {

bool PhysicsDebugDrawOn() {
  Engine* e = Engine::current();
  PhysicsSystem* s = e ? e->system<PhysicsSystem>() : nullptr;
  return s && s->debugDraw();
}

std::vector<DebugShape> CollectDebugShapes(const Scene& scene) {
  std::vector<DebugShape> shapes;
  for (Volume* v : scene.FindComponents<Volume>()) {
    // The first match wins: a disabled trigger shows as disabled.
    Color color = kDebugFixedColor;
    if (!v->isActiveAndEnabled()) color = kDebugDisabledColor;
    else if (v->isTrigger) color = kDebugTriggerColor;
    else if (Body* b = v->attachedBody(); b && b->bodyType != BodyType::Static) color = kDebugMovingColor;
    shapes.push_back({v->WorldOutline(), color});
  }
  return shapes;
}

}  // namespace glow
