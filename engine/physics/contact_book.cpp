#include "engine/physics/contact_book.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/volume.h"
#include "engine/base/project.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace glow::physics {
namespace {

Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

void Call(Behaviour& b, bool solid, int kind, const Contact& c) {
  switch (kind + (solid ? 3 : 0)) {
    case 0: b.OnTriggerEnter(c); break;
    case 1: b.OnTriggerStay(c); break;
    case 2: b.OnTriggerExit(c); break;
    case 3: b.OnCollisionEnter(c); break;
    case 4: b.OnCollisionStay(c); break;
    default: b.OnCollisionExit(c); break;
  }
}

}  // namespace

ContactBook::Pair* ContactBook::Touch(b2Fixture* fa, b2Fixture* fb) {
  Volume* a = PhysicsWorld::VolumeOf(fa);
  Volume* b = PhysicsWorld::VolumeOf(fb);
  if (!world_.InPlay(a) || !world_.InPlay(b) || a == b) return nullptr;
  if (b->id() < a->id()) {
    std::swap(a, b);
    std::swap(fa, fb);
  }
  const bool solid = !fa->IsSensor() && !fb->IsSensor();
  const Key key{a->id(), b->id(), solid};
  auto [it, fresh] = pairs_.try_emplace(key);
  if (fresh) {
    it->second = std::make_unique<Pair>();
    ordered_.push_back(it->second.get());
  }
  Pair& p = *it->second;
  if (fresh) {
    p.key = key;
    p.solid = solid;
    p.side[0].volume = a;
    p.side[1].volume = b;
    p.side[0].isTrigger = fa->IsSensor();
    p.side[1].isTrigger = fb->IsSensor();
  }
  p.checkedAt = world_.playStamp();
  p.relayered = false;  // Box2D pairs only volumes whose layers collide
  if (!p.side[0].told) {
    p.side[0].velocityAtTouch = ToVec(fa->GetBody()->GetLinearVelocity());
    p.side[1].velocityAtTouch = ToVec(fb->GetBody()->GetLinearVelocity());
  }
  return &p;
}

void ContactBook::BeginContact(b2Contact* contact) {
  Pair* p = Touch(contact->GetFixtureA(), contact->GetFixtureB());
  if (!p) return;
  ++p->touching;
  if (!p->contact) p->contact = contact;
}

void ContactBook::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Volume* a = PhysicsWorld::VolumeOf(fa);
  Volume* b = PhysicsWorld::VolumeOf(fb);
  if (!a || !b) return;
  const bool solid = !fa->IsSensor() && !fb->IsSensor();
  auto it = pairs_.find(Key{std::min(a->id(), b->id()), std::max(a->id(), b->id()), solid});
  if (it == pairs_.end()) return;  // the pair ended already (an object about to be destroyed)
  Pair& p = *it->second;
  if (p.touching > 0) --p.touching;
  if (p.contact == contact) p.contact = nullptr;
}

void ContactBook::Swept(b2Fixture* a, b2Fixture* b) {
  if (Pair* p = Touch(a, b)) p->swept = true;
}

bool ContactBook::BothInPlay(const Pair& p) const {
  return world_.InPlay(p.side[0].volume.get()) && world_.InPlay(p.side[1].volume.get());
}

bool ContactBook::Together(const Pair& p) const {
  if (!BothInPlay(p)) return false;
  if (!p.relayered) return true;
  return Project().LayersCollide(p.side[0].volume->object()->layer(), p.side[1].volume->object()->layer());
}

// Enters and stays need both volumes in play. An exit goes to a side whose object is still
// there, also when it was that side's volume that was switched off.
bool ContactBook::Due(const Pair& p, int side, Kind kind) const {
  if (kind != Kind::Exit) return Together(p);
  const Volume* v = p.side[side].volume.get();
  return v && !v->object()->destroyed();
}

// Due, looked at again only when something may have left play since the last look.
bool ContactBook::StillDue(Pair& p, int side, Kind kind) {
  const uint64_t stamp = world_.playStamp();
  if (kind != Kind::Exit && p.checkedAt == stamp) return true;
  if (!Due(p, side, kind)) return false;
  if (kind != Kind::Exit) p.checkedAt = stamp;
  return true;
}

void ContactBook::Report() {
  ++reports_;
  exits_.clear();
  enters_.clear();
  stays_.clear();
  // Pairs met this step join the others in volume order.
  auto byKey = [](const Pair* x, const Pair* y) { return x->key < y->key; };
  const auto fresh = ordered_.begin() + static_cast<std::ptrdiff_t>(sorted_);
  std::sort(fresh, ordered_.end(), byKey);
  std::inplace_merge(ordered_.begin(), fresh, ordered_.end(), byKey);
  sorted_ = ordered_.size();
  const uint64_t stamp = world_.playStamp();
  for (Pair* pair : ordered_) {
    Pair& p = *pair;
    const bool touching = p.touching > 0 || p.swept;
    p.swept = false;
    if (!touching || (p.checkedAt != stamp && !Together(p))) {
      // A pair parted only by layers is kept while Box2D still has it touching, so that
      // switching the layer back brings it in again.
      p.ended = !touching || !BothInPlay(p);
      exits_.push_back(&p);
      continue;
    }
    p.relayered = false;
    p.checkedAt = stamp;
    if (!p.side[0].told || !p.side[1].told) enters_.push_back(&p);
    else stays_.push_back(&p);
  }
  for (Pair* p : exits_) EndAll(*p);
  for (Pair* p : enters_)
    for (int s = 0; s < 2; ++s)
      if (!p->side[s].told && StillDue(*p, s, Kind::Enter)) {
        p->side[s].told = true;
        Send(*p, s, Kind::Enter);
      }
  for (Pair* p : stays_)
    for (int s = 0; s < 2; ++s)
      if (StillDue(*p, s, Kind::Stay)) Send(*p, s, Kind::Stay);
  // Handlers may have switched volumes off, destroyed objects or changed layers; those
  // contacts end in this same step, and their exits may end more.
  for (uint64_t seen = stamp; world_.playStamp() != seen;) {
    seen = world_.playStamp();
    for (size_t i = 0; i < sorted_; ++i)
      if (Pair& p = *ordered_[i]; !p.ended && !Together(p)) {
        p.ended = !BothInPlay(p);
        EndAll(p);
      }
  }
  Forget();
}

void ContactBook::Forget() {
  size_t kept = 0, keptSorted = 0;
  for (size_t i = 0; i < ordered_.size(); ++i) {
    Pair* p = ordered_[i];
    if (p->ended) {
      const Key key = p->key;
      pairs_.erase(key);  // and p with it
      continue;
    }
    keptSorted += i < sorted_;
    ordered_[kept++] = p;
  }
  ordered_.resize(kept);
  sorted_ = keptSorted;
}

void ContactBook::VolumeGone(const Volume& v) {
  std::vector<Pair*> gone;
  for (Pair* p : ordered_)
    if (!p->ended && (p->key.low == v.id() || p->key.high == v.id())) gone.push_back(p);
  for (Pair* p : gone) {
    p->ended = true;
    EndAll(*p);
  }
  Forget();
}

void ContactBook::LayerChanged(const Volume& v) {
  for (Pair* p : ordered_)
    if (p->key.low == v.id() || p->key.high == v.id()) p->relayered = true;
}

void ContactBook::EndAll(Pair& p) {
  for (int s = 0; s < 2; ++s)
    if (p.side[s].told) {
      p.side[s].told = false;
      if (Due(p, s, Kind::Exit)) Send(p, s, Kind::Exit);
    }
}

b2Contact* ContactBook::FindTouching(const Volume* a, const Volume* b) const {
  b2Body* body = a && b ? world_.Box2DBodyOf(*a) : nullptr;
  for (b2ContactEdge* e = body ? body->GetContactList() : nullptr; e; e = e->next) {
    b2Contact* c = e->contact;
    const Volume* va = PhysicsWorld::VolumeOf(c->GetFixtureA());
    const Volume* vb = PhysicsWorld::VolumeOf(c->GetFixtureB());
    if (c->IsTouching() && ((va == a && vb == b) || (va == b && vb == a))) return c;
  }
  return nullptr;
}

void ContactBook::FillSolid(Pair& p, int side, Kind kind, Contact& c) {
  const Side& self = p.side[side];
  const Side& other = p.side[1 - side];
  // Both sides see the same place, worked out once a report.
  if (p.placedAt != reports_) {
    p.placedAt = reports_;
    p.point = p.normal = {};
    const Volume* first = p.side[0].volume.get();
    if (!p.contact || !p.contact->IsTouching()) p.contact = FindTouching(first, p.side[1].volume.get());
    if (p.contact) {
      b2WorldManifold m;
      p.contact->GetWorldManifold(&m);
      const int n = p.contact->GetManifold()->pointCount;
      Vec2 sum;
      for (int i = 0; i < n; ++i) sum += ToVec(m.points[i]);
      p.point = n > 0 ? sum / static_cast<float>(n) : Vec2{};
      p.normal = ToVec(m.normal);
      if (PhysicsWorld::VolumeOf(p.contact->GetFixtureA()) != first) p.normal = -p.normal;
    }
  }
  c.point = p.point;
  c.normal = side == 0 ? p.normal : -p.normal;
  // Enter reports tell how they met: the velocities from before the step pushed them apart.
  auto now = [](const Side& s) { return s.body ? s.body->velocity() : Vec2{}; };
  const Vec2 mine = kind == Kind::Enter ? self.velocityAtTouch : now(self);
  c.otherVelocity = kind == Kind::Enter ? other.velocityAtTouch : now(other);
  c.relativeVelocity = c.otherVelocity - mine;
}

void ContactBook::Send(Pair& p, int side, Kind kind) {
  Side& self = p.side[side];
  Side& other = p.side[1 - side];
  Volume* mine = self.volume.get();
  if (kind != Kind::Exit) {  // bodies can change hands; keep the latest for the exit
    if (Body* b = mine->attachedBody(); self.body.get() != b) self.body = b;
    if (Body* b = other.volume->attachedBody(); other.body.get() != b) other.body = b;
  }
  Contact c;
  c.volume = mine;
  c.otherVolume = other.volume.get();
  c.otherObject = c.otherVolume ? c.otherVolume->object() : nullptr;
  c.otherBody = other.body.get();
  c.otherIsTrigger = other.isTrigger;
  bool filled = !p.solid;  // where and how fast, only once someone is there to hear it
  // The volume's own object hears first, then the object of the body it moves with.
  SceneObject* receivers[2] = {mine->object(), nullptr};
  if (Body* b = self.body.get(); b && b->object() != mine->object()) receivers[1] = b->object();
  for (SceneObject* o : receivers) {
    if (!o) continue;
    const auto& components = o->components();
    for (size_t i = 0; i < components.size(); ++i) {
      Behaviour* b = components[i]->AsBehaviour();
      if (!b || !b->isActiveAndEnabled()) continue;
      if (o->destroyed() || !StillDue(p, side, kind)) return;  // a handler ended it: no more reports
      if (!filled) {
        FillSolid(p, side, kind, c);
        filled = true;
      }
      Call(*b, p.solid, static_cast<int>(kind), c);
    }
  }
}

}  // namespace glow::physics
