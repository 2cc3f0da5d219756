#include "engine/physics/queries.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/volume.h"
#include "engine/base/project.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {

bool OnLayers(const Volume& v, uint32_t layers) {
  const int l = v.object()->layer();
  return l >= 0 && l < 32 && ((layers >> l) & 1u);
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Calls fn(fixture, volume) for every fixture in play, on the layers, whose box meets `box`.
template <class Fn>
void ForEachNear(PhysicsWorld& world, Vec2 min, Vec2 max, uint32_t layers, Fn fn) {
  struct Query : b2QueryCallback {
    PhysicsWorld& world;
    uint32_t layers;
    Fn& fn;
    Query(PhysicsWorld& w, uint32_t l, Fn& f) : world(w), layers(l), fn(f) {}
    bool ReportFixture(b2Fixture* f) override {
      Volume* v = PhysicsWorld::VolumeOf(f);
      if (world.InPlay(v) && OnLayers(*v, layers)) fn(f, v);
      return true;
    }
  } query(world, layers, fn);
  b2AABB box;
  box.lowerBound.Set(min.x, min.y);
  box.upperBound.Set(max.x, max.y);
  world.box2d().QueryAABB(&query, box);
}

// One entry per volume, in creation order.
std::vector<Volume*> Distinct(std::vector<Volume*> v) {
  std::sort(v.begin(), v.end(), [](const Volume* a, const Volume* b) { return a->id() < b->id(); });
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(PhysicsWorld& world, uint32_t layers, float length, std::vector<RayHit>& hits)
      : world_(world), layers_(layers), length_(length), hits_(hits) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Volume* v = PhysicsWorld::VolumeOf(f);
    if (!world_.InPlay(v) || !OnLayers(*v, layers_)) return -1;  // not there: look past it
    hits_.push_back({v, v->object(), {point.x, point.y}, {normal.x, normal.y}, fraction * length_, f->IsSensor()});
    return 1;  // and keep going: every hit is wanted, not only the nearest
  }

 private:
  PhysicsWorld& world_;
  uint32_t layers_;
  float length_;
  std::vector<RayHit>& hits_;
};

}  // namespace

uint32_t DefaultQueryLayers() {
  const int ignored = Project().LayerIndex("IgnoreRaycast");
  return ignored < 0 ? ~0u : ~(1u << ignored);
}

std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layers) {
  std::vector<RayHit> hits;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !Finite(origin)) return hits;
  const Vec2 dir = direction.Normalized();
  distance = distance > 0 ? std::min(distance, kMaxRayDistance) : 0;
  ForEachNear(*world, origin, origin, layers, [&](b2Fixture* f, Volume* v) {
    if (f->TestPoint({origin.x, origin.y})) hits.push_back({v, v->object(), origin, -dir, 0, f->IsSensor()});
  });
  if (distance > 0 && dir.LengthSquared() > 0) {
    RayCollector ray(*world, layers, distance, hits);
    const Vec2 end = origin + dir * distance;
    world->box2d().RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
  }
  // Nearest first; a volume made of several pieces is hit once, where the ray first meets it.
  std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.volume->id() < b.volume->id();
  });
  std::vector<RayHit> nearest;
  for (const RayHit& h : hits)
    if (std::none_of(nearest.begin(), nearest.end(), [&](const RayHit& n) { return n.volume == h.volume; }))
      nearest.push_back(h);
  return nearest;
}

std::vector<Volume*> OverlapPoint(Vec2 point, uint32_t layers) {
  std::vector<Volume*> out;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !Finite(point)) return out;
  ForEachNear(*world, point, point, layers, [&](b2Fixture* f, Volume* v) {
    if (f->TestPoint({point.x, point.y})) out.push_back(v);
  });
  return Distinct(std::move(out));
}

std::vector<Volume*> OverlapCircle(Vec2 center, float radius, uint32_t layers) {
  std::vector<Volume*> out;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !Finite(center)) return out;
  if (!(radius >= 0)) {
    spdlog::error("OverlapCircle: the radius must be 0 or more, got {}; using 0", radius);
    radius = 0;
  }
  radius = std::min(radius, kMaxRayDistance);
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  const Vec2 reach{radius, radius};
  ForEachNear(*world, center - reach, center + reach, layers, [&](b2Fixture* f, Volume* v) {
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(v);
  });
  return Distinct(std::move(out));
}

}  // namespace glow
