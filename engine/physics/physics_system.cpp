/*
 * Holds at most one physics world, paired with the scene it was made for. Loading and unloading
 * reset the pair together, and each step reaches the world through WorldFor, which can also make
 * it late.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/physics_world.h"
#include "engine/base/project.h"

namespace glow {

PhysicsSystem::PhysicsSystem(bool debugDraw) : debugDraw_(debugDraw) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsWorld* PhysicsSystem::WorldFor(const Scene& scene) {
  // Another scene gets null here, not a replacement, so SceneLoaded has to reset before it asks.
  if (world_) return scene_ == &scene ? world_.get() : nullptr;
  Engine* e = Engine::current();
  if (!e || e->scene() != &scene) return nullptr;
  world_ = std::make_unique<PhysicsWorld>(scene, Project().gravity);
  scene_ = &scene;
  return world_.get();
}

void PhysicsSystem::SceneLoaded(Scene& scene) {
  world_.reset();
  scene_ = nullptr;
  WorldFor(scene);
}

void PhysicsSystem::SceneUnloading(Scene& scene) {
  if (scene_ != &scene) return;
  world_.reset();
  scene_ = nullptr;
}

void PhysicsSystem::FrameBegin(Scene&) {
  if (Engine* e = Engine::current(); e && e->input().KeyPressed(SDLK_F3)) debugDraw_ = !debugDraw_;
}

void PhysicsSystem::PhysicsStep(Scene& scene, float step) {
  if (PhysicsWorld* w = WorldFor(scene)) w->Step(scene, step);
}

}  // namespace glow
