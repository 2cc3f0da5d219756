#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/physics/fixtures.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/placement.h"
#include "engine/physics/volume.h"
#include "engine/runtime/engine.h"
#include "engine/base/project.h"

namespace glow {
using physics::Anchor;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A turn smaller than this (radians) is rounding from writing an angle into a quaternion and
// reading it back, not a script turning the object.
constexpr float kTurnNoise = 1e-5f;

b2BodyType ToBox2D(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

void ForSubtree(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
  fn(o);
  for (Transform* child : o.transform().children()) ForSubtree(*child->object(), fn);
}

void ShapeKey(const Volume& v, std::vector<float>& key) {
  key.clear();
  key.insert(key.end(), {v.offset.x, v.offset.y, v.isTrigger ? 1.0f : 0.0f, v.friction, v.bounciness});
  v.AppendShapeKey(key);
}

// Wakes what rests against a body that was moved or reshaped, so their contacts are looked at.
void WakeAround(b2Body& b) {
  b.SetAwake(true);
  for (b2ContactEdge* e = b.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// Whether Box2D can leave out a turn of the body: it cannot turn by itself, and every piece
// of it is a circle about its centre (followers, the creature). Scripts turn such objects to
// face their way nearly every step; moving the body in Box2D for that would have it look
// at all its contacts again each time.
bool TurnsUnseen(const b2Body& b) {
  if (b.GetType() != b2_dynamicBody || !b.IsFixedRotation() || b.GetAngularVelocity() != 0) return false;
  for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetType() != b2Shape::e_circle) return false;
    const b2Vec2 centre = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
    if (centre.x != 0 || centre.y != 0) return false;
  }
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const Scene& scene, Vec2 gravity)
    : scene_(scene), b2_({gravity.x, gravity.y}), book_(*this) {
  b2_.SetContactFilter(this);
  b2_.SetContactListener(&book_);
}

PhysicsWorld::~PhysicsWorld() {
  b2_.SetContactListener(nullptr);
  for (auto& a : anchors_) {
    if (Body* b = a->body) {
      b->velocity_ = b->velocity();
      b->angularVelocity_ = b->angularVelocity();
      b->world_ = nullptr;
      b->anchor_ = nullptr;
    }
    for (Volume* v : a->volumes) {
      v->world_ = nullptr;
      v->anchor_ = nullptr;
      v->fixtures_.clear();
    }
  }
}

PhysicsWorld* PhysicsWorld::For(const SceneObject& object) {
  Engine* e = Engine::current();
  PhysicsSystem* s = e ? e->system<PhysicsSystem>() : nullptr;
  return s && object.scene() ? s->WorldFor(*object.scene()) : nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::current();
  PhysicsSystem* s = e ? e->system<PhysicsSystem>() : nullptr;
  return s && e->scene() ? s->WorldFor(*e->scene()) : nullptr;
}

Volume* PhysicsWorld::VolumeOf(b2Fixture* f) {
  return f ? reinterpret_cast<Volume*>(f->GetUserData().pointer) : nullptr;
}

b2Body* PhysicsWorld::Box2DBodyOf(const Volume& v) { return v.anchor_ ? v.anchor_->b2 : nullptr; }

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Volume* a = VolumeOf(fa);
  const Volume* b = VolumeOf(fb);
  return a && b && Project().LayersCollide(a->object()->layer(), b->object()->layer());
}

// --- registration ------------------------------------------------------------

Anchor& PhysicsWorld::NewAnchor(SceneObject& object, Body* body) {
  auto owned = std::make_unique<Anchor>();
  Anchor& a = *owned;
  a.object = &object;
  a.body = body;
  a.serial = nextSerial_++;
  a.depth = Depth(object);
  const Transform& t = object.transform();
  b2BodyDef def;
  def.type = body ? ToBox2D(Body::Checked(body->settings(), nullptr).type) : b2_staticBody;
  const Vec2 p = t.position().xy();
  const float angle = t.angle() * kDegToRad;
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)) {
    def.position.Set(p.x, p.y);
    def.angle = angle;
  } else {
    spdlog::error("'{}': physics puts the body at the origin: its position is not a number", object.path());
  }
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&a);
  a.b2 = b2_.CreateBody(&def);
  a.syncedVersion = t.version();
  a.writtenPosition = {def.position.x, def.position.y};
  a.writtenAngle = def.angle;
  anchors_.push_back(std::move(owned));
  orderStale_ = true;
  if (!body) fixed_[&object] = &a;
  return a;
}

void PhysicsWorld::DropAnchor(Anchor& a) {
  b2_.DestroyBody(a.b2);
  if (!a.body) fixed_.erase(a.object);
  std::erase_if(anchors_, [&a](const std::unique_ptr<Anchor>& p) { return p.get() == &a; });
}

Anchor* PhysicsWorld::OwnerFor(Volume& v) {
  for (SceneObject* o = v.object(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Body*>(c.get()); b && b->world_ == this) return b->anchor_;
  auto it = fixed_.find(v.object());
  return it == fixed_.end() ? nullptr : it->second;
}

void PhysicsWorld::Attach(Volume& v) {
  Anchor* a = OwnerFor(v);
  if (!a) a = &NewAnchor(*v.object(), nullptr);
  v.anchor_ = a;
  a->volumes.push_back(&v);
  ShapeKey(v, v.builtKey_);
  Build(v, true);
}

void PhysicsWorld::Detach(Volume& v) {
  Anchor* a = v.anchor_;
  if (!a) return;
  for (b2Fixture* f : v.fixtures_) a->b2->DestroyFixture(f);  // touching contacts end here
  v.fixtures_.clear();
  v.anchor_ = nullptr;
  ++leaves_;
  std::erase(a->volumes, &v);
  a->massStale = true;
  if (!a->body && a->volumes.empty()) DropAnchor(*a);
}

void PhysicsWorld::AddBody(Body& body) {
  Anchor& a = NewAnchor(*body.object(), &body);
  body.world_ = this;
  body.anchor_ = &a;
  ApplySettings(a);
  a.b2->SetLinearVelocity({body.velocity_.x, body.velocity_.y});
  a.b2->SetAngularVelocity(body.angularVelocity_ * kDegToRad);
  // Volumes below that rode on a body further up, or on fixed bodies, now ride on this one.
  std::vector<Volume*> moving;
  ForSubtree(*body.object(), [&](SceneObject& o) {
    for (Volume* v : o.GetComponents<Volume>())
      if (v->world_ == this && OwnerFor(*v) != v->anchor_) moving.push_back(v);
  });
  for (Volume* v : moving) {
    Detach(*v);
    Attach(*v);
  }
}

void PhysicsWorld::RemoveBody(Body& body) {
  Anchor* a = body.anchor_;
  body.velocity_ = body.velocity();
  body.angularVelocity_ = body.angularVelocity();
  std::vector<Volume*> riders = a->volumes;
  for (Volume* v : riders) Detach(*v);
  body.world_ = nullptr;
  body.anchor_ = nullptr;
  DropAnchor(*a);
  // Riders staying in play move to the next body up or to fixed bodies; the others are on
  // their way out (their object is being deactivated or destroyed).
  for (Volume* v : riders) {
    if (v->enabled() && v->object()->activeInHierarchy() && !v->object()->destroyed()) Attach(*v);
    else v->world_ = nullptr;
  }
}

void PhysicsWorld::AddVolume(Volume& v) {
  v.world_ = this;
  Attach(v);
}

void PhysicsWorld::RemoveVolume(Volume& v) {
  Detach(v);
  v.world_ = nullptr;
}

void PhysicsWorld::Refilter(Volume& v) {
  book_.LayerChanged(v);
  ++leaves_;
  if (v.fixtures_.empty()) return;
  for (b2Fixture* f : v.fixtures_) f->Refilter();
  // Box2D looks for the pairs a refilter allows only after its next step; putting the body
  // where it already is makes it look before, so a new contact starts in that same step.
  b2Body& b = *v.anchor_->b2;
  b.SetTransform(b.GetPosition(), b.GetAngle());
}

// --- shapes and settings -------------------------------------------------------

void PhysicsWorld::Build(Volume& v, bool fieldsChanged) {
  Anchor& a = *v.anchor_;
  for (b2Fixture* f : v.fixtures_) a.b2->DestroyFixture(f);
  v.fixtures_.clear();
  std::string problem;
  physics::Outline local = v.LocalOutline(&problem);
  auto material = [&problem](const char* name, float value) {
    std::string p = Volume::CheckMaterial(value);
    if (p.empty()) return value;
    problem += (problem.empty() ? "" : "; ") + std::string(name) + " " + p + ", using 0";
    return 0.0f;
  };
  b2FixtureDef def;
  def.friction = material("friction", v.friction);
  def.restitution = material("bounciness", v.bounciness);
  def.isSensor = v.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&v);
  // Only a change of the fields is worth a line in the log; moving the same bad shape is not.
  if (fieldsChanged && !problem.empty())
    spdlog::error("'{}': {}: {}", v.object()->path(), v.componentClass().name, problem);
  v.builtPlacement_ = physics::LocalToBody(v.transform(), a.object->transform());
  v.seenVersion_ = v.transform().version();
  physics::CreateFixtures(*a.b2, physics::Transformed(local, v.builtPlacement_), def, v.fixtures_);
  a.massStale = true;
  WakeAround(*a.b2);
}

void PhysicsWorld::ApplySettings(Anchor& a) {
  const BodySettings raw = a.body->settings();
  if (a.given && *a.given == raw) return;
  a.given = raw;
  std::string problems;
  const BodySettings s = Body::Checked(raw, &problems);
  if (!problems.empty()) spdlog::error("'{}': Body: {}", a.object->path(), problems);
  b2Body& b = *a.b2;
  if (b.GetType() != ToBox2D(s.type)) b.SetType(ToBox2D(s.type));
  b.SetLinearDamping(s.linearDrag);
  b.SetAngularDamping(s.angularDrag);
  b.SetGravityScale(s.gravityScale);
  if (b.IsFixedRotation() != s.fixedRotation) b.SetFixedRotation(s.fixedRotation);
  b.SetSleepingAllowed(s.canSleep);
  a.massStale = true;
}

// --- stepping -------------------------------------------------------------------

void PhysicsWorld::Teleport(Anchor& a) {
  const Transform& t = a.object->transform();
  a.syncedVersion = t.version();
  if (int d = Depth(*a.object); d != a.depth) {
    a.depth = d;
    orderStale_ = true;
  }
  const Vec2 p = t.position().xy();
  const float angle = t.angle() * kDegToRad;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
    spdlog::error("'{}': physics keeps the body where it was: its position is not a number", a.object->path());
    return;
  }
  const b2Vec2 at = a.b2->GetPosition();
  const bool moved = at.x != p.x || at.y != p.y;
  const bool turned = std::abs(std::remainder(angle - a.b2->GetAngle(), 2 * std::numbers::pi_v<float>)) > kTurnNoise;
  if (!moved && !turned) return;
  a.turnUnseen = !moved && TurnsUnseen(*a.b2);
  if (a.turnUnseen) return;
  const float newAngle = turned ? angle : a.b2->GetAngle();
  a.b2->SetTransform({p.x, p.y}, newAngle);
  a.writtenPosition = p;
  a.writtenAngle = newAngle;
  WakeAround(*a.b2);
}

void PhysicsWorld::SyncIn() {
  std::vector<Volume*> misplaced;
  for (auto& owned : anchors_) {
    Anchor& a = *owned;
    if (a.object->transform().version() != a.syncedVersion) Teleport(a);
    if (a.body) ApplySettings(a);
    for (Volume* v : a.volumes) {
      const uint64_t version = v->object()->transform().version();
      const bool moved = version != v->seenVersion_;
      if (moved && OwnerFor(*v) != &a) {  // re-parented under another body
        misplaced.push_back(v);
        continue;
      }
      ShapeKey(*v, key_);
      if (key_ != v->builtKey_) {
        v->builtKey_.swap(key_);
        Build(*v, true);
      } else if (moved) {
        if (physics::LocalToBody(v->transform(), a.object->transform()) == v->builtPlacement_) v->seenVersion_ = version;
        else Build(*v, false);
      }
    }
    // A new shape may make a heading Box2D was spared matter after all.
    if (a.turnUnseen && !TurnsUnseen(*a.b2)) Teleport(a);
  }
  for (Volume* v : misplaced) {
    Detach(*v);
    Attach(*v);
  }
  for (auto& a : anchors_) {
    if (!a->massStale) continue;
    a->massStale = false;
    if (a->body) physics::ApplyMass(*a->b2, Body::Checked(a->body->settings(), nullptr).mass);
  }
}

void PhysicsWorld::SyncOut() {
  if (orderStale_) {
    std::stable_sort(anchors_.begin(), anchors_.end(), [](const auto& x, const auto& y) {
      return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
    });
    orderStale_ = false;
  }
  written_.clear();
  for (auto& owned : anchors_) {
    Anchor& a = *owned;
    if (a.b2->GetType() == b2_staticBody || !a.b2->IsAwake()) continue;
    const b2Vec2 p = a.b2->GetPosition();
    const float angle = a.b2->GetAngle();
    const bool moved = p.x != a.writtenPosition.x || p.y != a.writtenPosition.y;
    const bool turned = angle != a.writtenAngle;
    if (!moved && !turned) continue;
    Transform& t = a.object->transform();
    if (moved) t.SetPosition({p.x, p.y, t.position().z});
    if (turned) t.SetRotation(Quat::FromAngle(angle * kRadToDeg));
    a.writtenPosition = {p.x, p.y};
    a.writtenAngle = angle;
    written_.push_back(&a);
  }
  // Only after every write: a parent's write moves its children's transforms too.
  for (Anchor* a : written_) {
    a->syncedVersion = a->object->transform().version();
    for (Volume* v : a->volumes) v->seenVersion_ = v->object()->transform().version();
  }
}

void PhysicsWorld::Step(Scene& scene, float dt) {
  SyncIn();
  b2_.Step(dt, kVelocityIterations, kPositionIterations);
  FindKinematicOverlaps();
  SyncOut();
  scene.RunStarts();  // behaviours made during this step start before their first report
  book_.Report();
}

}  // namespace glow
