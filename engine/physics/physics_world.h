#pragma once
// The physics of one scene: a Box2D world, the bodies and volumes of the scene's objects, and
// the contact book that turns Box2D's contacts into reports. The PhysicsSystem makes one for
// each scene; components find it through For().
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/anchor.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/volume.h"
#include "engine/scene/scene.h"

namespace glow {

class Scene;
class Volume;

class PhysicsWorld : public b2ContactFilter {
 public:
  PhysicsWorld(const Scene& scene, Vec2 gravity);
  // Every component still registered is let go first, so none keeps a pointer into Box2D.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running scene the object is in; null without a PhysicsSystem.
  static PhysicsWorld* For(const SceneObject& object);
  // The world of the running scene (for queries).
  static PhysicsWorld* Current();

  // One fixed step: pick up what scripts moved or changed, simulate, write the results back to
  // the transforms, then send the contact reports.
  void Step(Scene& scene, float dt);

  void AddBody(Body& body);
  void RemoveBody(Body& body);
  void AddVolume(Volume& volume);
  void RemoveVolume(Volume& volume);
  // The volume's object moved to another layer: its contacts are checked again next step.
  void Refilter(Volume& volume);
  // The volume is about to be deleted: its partners hear it leave now, while it still exists.
  void VolumeGone(Volume& volume) { book_.VolumeGone(volume); }

  // Rises whenever a volume may have left play or parted from another (taken off its body, its
  // object asked to be destroyed or moved to another layer): until it does, what was found in
  // play and together still is.
  uint64_t playStamp() const { return leaves_ + scene_.destroyRequests(); }

  // Registered here, enabled, on an active object not about to be destroyed.
  bool InPlay(const Volume* v) const {
    return v && v->world_ == this && v->anchor_ && v->isActiveAndEnabled() && !v->object()->destroyed();
  }
  static Volume* VolumeOf(b2Fixture* fixture);
  // The Box2D body a registered volume's fixtures are on.
  static b2Body* Box2DBodyOf(const Volume& volume);
  // Whether the layers of the two volumes' objects collide (the project's matrix).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  b2World& box2d() { return b2_; }

 private:
  physics::Anchor& NewAnchor(SceneObject& object, Body* body);
  void DropAnchor(physics::Anchor& anchor);
  physics::Anchor* OwnerFor(Volume& volume);
  void Attach(Volume& volume);
  void Detach(Volume& volume);
  void Build(Volume& volume, bool fieldsChanged);
  void Teleport(physics::Anchor& anchor);
  void ApplySettings(physics::Anchor& anchor);
  void SyncIn();
  void SyncOut();
  void FindKinematicOverlaps();

  const Scene& scene_;
  uint64_t leaves_ = 0;
  b2World b2_;
  physics::ContactBook book_;
  std::vector<std::unique_ptr<physics::Anchor>> anchors_;
  std::unordered_map<const SceneObject*, physics::Anchor*> fixed_;  // fixed anchors by object
  std::vector<float> key_;                   // scratch for shape keys
  std::vector<physics::Anchor*> written_;    // scratch for SyncOut
  uint64_t nextSerial_ = 1;
  bool orderStale_ = false;
};

}  // namespace glow
