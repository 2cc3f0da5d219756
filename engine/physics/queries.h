#pragma once
// Questions to the physics of the running scene. Only volumes in play answer (enabled, on
// active objects); `layers` is a mask of layer numbers (bit n: layer n).
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/base/math.h"

namespace glow {

class SceneObject;
class Volume;

struct RayHit {
  Volume* volume = nullptr;
  SceneObject* object = nullptr;  // the volume's object
  Vec2 point;                     // world units
  Vec2 normal;                    // of the surface hit, facing the ray
  float distance = 0;             // from the ray's origin
  bool isTrigger = false;
};

// Every layer but the one named "IgnoreRaycast", if the project has one.
uint32_t DefaultQueryLayers();

// Rays longer than this are cut to it; no level comes near.
constexpr float kMaxRayDistance = 100000.0f;

// Every volume the ray crosses, nearest first, one hit per volume; triggers too. A volume the
// ray starts inside is hit at distance 0. A zero direction only finds those.
std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                               uint32_t layers = DefaultQueryLayers());
// Whether any volume the ray meets (as RayCastAll would list it) is one `blocks` says yes to.
// The search ends at the first such hit, found in no particular order: for a question like
// "is the way clear", much cheaper than listing every hit.
bool RayCastAny(Vec2 origin, Vec2 direction, float distance, const std::function<bool(const RayHit&)>& blocks,
                uint32_t layers = DefaultQueryLayers());

// The volumes containing the point (edges have no inside), in creation order.
std::vector<Volume*> OverlapPoint(Vec2 point, uint32_t layers = DefaultQueryLayers());
// The volumes the circle overlaps or touches, in creation order.
std::vector<Volume*> OverlapCircle(Vec2 center, float radius, uint32_t layers = DefaultQueryLayers());

}  // namespace glow
