/*
 * Answers ray, point and circle questions against the running scene's Box2D world. Each query
 * first gathers fixtures by bounding box or ray, drops those not in play or not on the wanted
 * layers, then tests the exact shape. Results are gathered per fixture, so the functions returning
 * lists reduce them to one entry per volume. Without a world, or with an origin, point or centre
 * that is not finite, the answer is empty or false.
 */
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
  // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
  // more is undefined. Layer 3 passes a mask of 8, since 8 >> 3 leaves bit 0 set.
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
      // True keeps the query going to the next fixture.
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
  // Equal ids end up side by side, which std::unique needs to drop the repeats.
  std::sort(v.begin(), v.end(), [](const Volume* a, const Volume* b) { return a->id() < b->id(); });
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Calls take(hit) for every volume in play the ray meets (the ones it starts inside at distance
// 0, then the crossings, in Box2D's order) until take says it has seen enough.
template <class Take>
void CastRay(PhysicsWorld& world, Vec2 origin, Vec2 dir, float distance, uint32_t layers, Take take) {
  bool done = false;
  // Box2D's ray cast does not report a shape the ray starts inside, so those are found with a
  // point test. The box query cannot be stopped from here; done only skips the remaining tests.
  // With no surface crossed, the normal is the reversed direction.
  ForEachNear(world, origin, origin, layers, [&](b2Fixture* f, Volume* v) {
    if (!done && f->TestPoint({origin.x, origin.y})) done = take(RayHit{v, v->object(), origin, -dir, 0, f->IsSensor()});
  });
  // Box2D asserts on a ray without length. Both tests are written so that NaN returns here too.
  if (done || !(distance > 0) || !(dir.LengthSquared() > 0)) return;
  struct Ray : b2RayCastCallback {
    PhysicsWorld& world;
    uint32_t layers;
    float length;
    Take& take;
    Ray(PhysicsWorld& w, uint32_t l, float d, Take& t) : world(w), layers(l), length(d), take(t) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Volume* v = PhysicsWorld::VolumeOf(f);
      if (!world.InPlay(v) || !OnLayers(*v, layers)) return -1;  // not there: look past it
      // 1 keeps the ray going to its end: every hit is wanted, not only the nearest.
      return take(RayHit{v, v->object(), {point.x, point.y}, {normal.x, normal.y}, fraction * length, f->IsSensor()}) ? 0 : 1;
    }
  } ray(world, layers, distance, take);
  // With dir of unit length, Box2D's fraction times the length is the distance: 0.25 along a ray
  // of 40 gives 10.
  const Vec2 end = origin + dir * distance;
  world.box2d().RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
}

}  // namespace

uint32_t DefaultQueryLayers() {
  const int ignored = Project().LayerIndex("IgnoreRaycast");
  return ignored < 0 ? ~0u : ~(1u << ignored);
}

std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layers) {
  std::vector<RayHit> hits;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !Finite(origin)) return hits;
  // The default infinite distance is cut so the end point stays finite; a negative or NaN one
  // becomes 0, which leaves only volumes around the origin.
  distance = distance > 0 ? std::min(distance, kMaxRayDistance) : 0;
  CastRay(*world, origin, direction.Normalized(), distance, layers, [&](const RayHit& h) {
    hits.push_back(h);
    return false;
  });
  // Nearest first; a volume made of several pieces is hit once, where the ray first meets it.
  std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.volume->id() < b.volume->id();
  });
  std::vector<RayHit> nearest;
  // Hits are sorted, so the first one seen of a volume is its nearest: A at 5, B at 3 and A at 2
  // give A at 2, then B at 3.
  for (const RayHit& h : hits)
    if (std::none_of(nearest.begin(), nearest.end(), [&](const RayHit& n) { return n.volume == h.volume; }))
      nearest.push_back(h);
  return nearest;
}

bool RayCastAny(Vec2 origin, Vec2 direction, float distance, const std::function<bool(const RayHit&)>& blocks,
                uint32_t layers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !Finite(origin)) return false;
  distance = distance > 0 ? std::min(distance, kMaxRayDistance) : 0;
  bool blocked = false;
  // The assignment both records the answer and stops the search; take is not called again after a
  // true, so a later hit cannot overwrite it.
  CastRay(*world, origin, direction.Normalized(), distance, layers, [&](const RayHit& h) { return blocked = blocks(h); });
  return blocked;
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
  // Negated so that NaN is caught along with negative radii.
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
    // The circle is already in world coordinates, hence the identity; the fixture's shape is
    // placed by its body.
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(v);
  });
  return Distinct(std::move(out));
}

}  // namespace glow
