/*
 * Ties a volume's life cycle to the physics world: enabling registers it, disabling removes it,
 * and layer changes are passed on while it is registered. Outlines and bounds come from the fields
 * and the transform, not from Box2D, so they work on unregistered volumes too.
 */
#include "engine/physics/volume.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/physics/anchor.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/placement.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {
// Ids rise in creation order, which the queries sort by.
uint64_t g_nextVolumeId = 1;
}

Volume::Volume() : id_(g_nextVolumeId++) {}

std::string Volume::CheckMaterial(const float& v) {
  return v >= 0 && std::isfinite(v) ? "" : fmt::format("must be 0 or more, got {}", v);
}

void Volume::AppendPoints(std::vector<float>& key, const std::vector<Vec2>& points) {
  for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

Body* Volume::attachedBody() const { return anchor_ ? anchor_->body : nullptr; }

physics::Outline Volume::WorldOutline() const {
  return physics::Transformed(LocalOutline(), physics::LocalToWorld(transform()));
}

Bounds2D Volume::bounds() const {
  physics::Outline o = WorldOutline();
  if (o.empty()) {
    // An empty outline has nothing to measure, so the box shrinks to the object's position.
    Vec2 at = transform().position().xy();
    return {at, at};
  }
  Bounds2D b;
  physics::OutlineBounds(o, b.min, b.max);
  return b;
}

void Volume::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::For(*object())) w->AddVolume(*this);
}

void Volume::OnDisable() {
  if (world_) world_->RemoveVolume(*this);
}

void Volume::OnDestroy() {
  // Looked up afresh because RemoveVolume may already have cleared world_.
  if (PhysicsWorld* w = PhysicsWorld::For(*object())) w->VolumeGone(*this);
}

void Volume::OnLayerChanged(int) {
  if (world_) world_->Refilter(*this);
}

}  // namespace glow
