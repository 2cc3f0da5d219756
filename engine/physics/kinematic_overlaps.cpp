// Box2D makes no contacts between two bodies that are both kinematic or static, yet a trigger
// carried by a kinematic body (a moving platform, a carrier) must still report what it passes
// over, as level designers expect. After each step these overlaps are looked for directly.
#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"

namespace glow {
using physics::Anchor;

namespace {

Anchor* AnchorOf(b2Body* b) { return reinterpret_cast<Anchor*>(b->GetUserData().pointer); }

class KinematicQuery : public b2QueryCallback {
 public:
  KinematicQuery(PhysicsWorld& world, physics::ContactBook& book, b2Fixture* fixture, const Anchor& anchor)
      : world_(world), book_(book), fixture_(fixture), anchor_(anchor) {}
  bool ReportFixture(b2Fixture* other) override {
    b2Body* ob = other->GetBody();
    // Box2D pairs dynamic bodies itself; of two kinematic ones the older looks.
    if (ob == anchor_.b2 || ob->GetType() == b2_dynamicBody) return true;
    if (ob->GetType() == b2_kinematicBody && AnchorOf(ob)->serial < anchor_.serial) return true;
    if (!fixture_->IsSensor() && !other->IsSensor()) return true;
    if (!world_.InPlay(PhysicsWorld::VolumeOf(other)) || !world_.ShouldCollide(fixture_, other)) return true;
    if (b2TestOverlap(fixture_->GetShape(), 0, other->GetShape(), 0, anchor_.b2->GetTransform(), ob->GetTransform()))
      book_.Swept(fixture_, other);
    return true;
  }

 private:
  PhysicsWorld& world_;
  physics::ContactBook& book_;
  b2Fixture* fixture_;
  const Anchor& anchor_;
};

}  // namespace

void PhysicsWorld::FindKinematicOverlaps() {
  for (auto& owned : anchors_) {
    Anchor& a = *owned;
    if (a.b2->GetType() != b2_kinematicBody) continue;
    for (Volume* v : a.volumes) {
      if (!InPlay(v)) continue;
      for (b2Fixture* f : v->fixtures_) {
        KinematicQuery query(*this, book_, f, a);
        b2_.QueryAABB(&query, f->GetAABB(0));
      }
    }
  }
}

}  // namespace glow
