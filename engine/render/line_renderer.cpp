/*
 * Feeds two kinds of point lists through BuildRibbon into meshes for the renderer to draw.
 * LineRenderer takes its points from its fields and rebuilds its mesh only when they differ from
 * the key of the last build. TrailRenderer gathers its own points in Advance, frame after frame,
 * and rebuilds its ribbon in each Prepare. Both answer an empty DrawSource when no ribbon results.
 */
#include "engine/render/line_renderer.h"

#include "engine/scene/scene_object.h"

namespace glow {

void LineRenderer::Describe(ClassBuilder<LineRenderer>& c) {
  Renderer::Describe(c);
  c.Field("positions", &LineRenderer::positions);
  c.Field("startWidth", &LineRenderer::startWidth);
  c.Field("endWidth", &LineRenderer::endWidth);
  c.Field("startColor", &LineRenderer::startColor);
  c.Field("endColor", &LineRenderer::endColor);
  c.Field("loop", &LineRenderer::loop);
  c.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}
GLOW_COMPONENT(LineRenderer)

DrawSource LineRenderer::Prepare() {
  // useWorldSpace stays out of the key because it only goes into the DrawSource and leaves the
  // mesh unchanged.
  Key key{positions, startWidth, endWidth, startColor, endColor, loop};
  if (!(key == built_)) {
    std::vector<RibbonPoint> points;
    const size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
      // t runs by index, not by distance: three points get 0, 0.5 and 1 however far apart they
      // are. A single point takes 0, which avoids 0 / 0.
      float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
      points.push_back({positions[i], Lerp(startWidth, endWidth, t), Lerp(startColor, endColor, t)});
    }
    BuildRibbon(points, loop, mesh_);
    built_ = std::move(key);
  }
  if (mesh_.empty()) return {};
  return {&mesh_, nullptr, useWorldSpace, 1};
}

void TrailRenderer::Describe(ClassBuilder<TrailRenderer>& c) {
  Renderer::Describe(c);
  c.Field("time", &TrailRenderer::time);
  c.Field("startWidth", &TrailRenderer::startWidth);
  c.Field("endWidth", &TrailRenderer::endWidth);
  c.Field("startColor", &TrailRenderer::startColor);
  c.Field("endColor", &TrailRenderer::endColor);
  c.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  c.Field("emitting", &TrailRenderer::emitting);
  c.Op("Clear", &TrailRenderer::Clear);
}
GLOW_COMPONENT(TrailRenderer)

void TrailRenderer::Advance(float dt) {
  for (Point& p : points_) p.age += dt;
  // Old points go before the emitting test, so a trail that stops emitting still fades out.
  std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
  if (!emitting) return;
  Vec3 here = transform().position();
  // The newest point rides with the object until it is far enough from the one before.
  if (points_.size() >= 2 && Distance(points_[points_.size() - 2].position, points_.back().position) < minVertexDistance)
    points_.back() = {here, 0};
  else if (points_.empty() || Distance(points_.back().position, here) > 0)
    points_.push_back({here, 0});
}

DrawSource TrailRenderer::Prepare() {
  std::vector<RibbonPoint> points;
  for (const Point& p : points_) {
    // The newest point has age 0 and so the start width and colour. A time of 0 gives 1 instead of
    // dividing by it.
    float t = time > 0 ? Clamp01(p.age / time) : 1;
    points.push_back({p.position, Lerp(startWidth, endWidth, t), Lerp(startColor, endColor, t)});
  }
  BuildRibbon(points, false, mesh_);
  if (mesh_.empty()) return {};
  return {&mesh_, nullptr, true, 1};
}

}  // namespace glow
