#pragma once
// What the physics debug overlay shows: the outline of every volume in world space, coloured
// by what it is. The renderer draws them on top of the scene while the overlay is on.
#include <vector>

#include "engine/physics/outline.h"
#include "engine/base/math.h"

namespace glow {

class Scene;

struct DebugShape {
  physics::Outline outline;  // a circle, a closed polygon or an open polyline, world units
  Color color;
};

// Solid volumes on dynamic and kinematic bodies, solid volumes that stay put, triggers, and
// volumes that are switched off.
inline constexpr Color kDebugMovingColor{0.35f, 1.0f, 0.45f, 1.0f};
inline constexpr Color kDebugFixedColor{0.4f, 0.7f, 1.0f, 1.0f};
inline constexpr Color kDebugTriggerColor{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr Color kDebugDisabledColor{0.5f, 0.5f, 0.5f, 0.6f};

// On with --debug-physics; F3 switches it.
bool PhysicsDebugDrawOn();

// Every volume on an active object of the scene.
std::vector<DebugShape> CollectDebugShapes(const Scene& scene);

}  // namespace glow
