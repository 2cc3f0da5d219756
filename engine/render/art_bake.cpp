// Baking art layers into pixels. Each pixel is shaded from its distance to the shape's edge,
// which gives clean antialiased edges and soft ones for free.
#include <algorithm>
#include <cmath>

#include "engine/render/art.h"

namespace glow {
namespace {

// A colour already multiplied by its alpha, kept in floats so that stacking layers adds no
// rounding. Blending becomes plain sums and products; BakeArt divides the alpha out again at the
// end.
struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

// Turns counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotated(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.LengthSquared();
  // Clamping t keeps the nearest point on the segment. For p (5, 4) and a segment from (0, 0) to
  // (2, 0), t is 10 / 4, clamped to 1, and the distance to (2, 0) is 5. A segment of zero length
  // is measured as the point a.
  float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0;
  return Distance(p, a + ab * t);
}

// Negative inside, by the even-odd rule so that self-crossing outlines still fill sensibly.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
  float d = 1e9f;
  bool inside = false;
  // j starts at the last point, so the closing edge is covered without repeating the first point.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
    Vec2 a = pts[i], b = pts[j];
    // Counts the edges crossed by a ray going right from p. The strict comparisons count a vertex
    // at p's height once, and they reject horizontal edges before the division by b.y - a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

// Signed distance to a rounded box centred on the origin: shrink the box by the corner radius,
// measure, then subtract the radius. With half (2, 1), corner 0.5 and p (3, 0), q is (1.5, -0.5)
// and the result is 1.5 - 0.5 = 1. The corner is capped at the shorter half side so the inner box
// cannot turn inside out.
float BoxDistance(Vec2 p, Vec2 half, float corner) {
  corner = std::min(corner, std::min(half.x, half.y));
  Vec2 q{std::abs(p.x) - (half.x - corner), std::abs(p.y) - (half.y - corner)};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// Alternates tips and notches, beginning with a tip pointing straight up when rotation is 0. Five
// tips give ten points, 36 degrees apart.
std::vector<Vec2> StarOutline(const ArtLayer& l, Vec2 center) {
  std::vector<Vec2> pts;
  for (int k = 0; k < l.count * 2; ++k) {
    float angle = (90 + l.rotation + k * 180.0f / l.count) * kDegToRad;
    float r = k % 2 == 0 ? l.radius : l.radius * l.inner;
    pts.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  return pts;
}

Color GradientAt(const std::vector<Color>& stops, float t) {
  // A single stop must return here, because size() - 2 below would wrap around.
  if (stops.size() == 1) return stops[0];
  float f = Clamp01(t) * (stops.size() - 1);
  // Capping i keeps i + 1 valid at t = 1. With three stops, t = 0.75 gives f = 1.5, halfway
  // between stops 1 and 2; t = 1 gives i = 1 and a full step to stop 2.
  size_t i = std::min(static_cast<size_t>(f), stops.size() - 2);
  return Lerp(stops[i], stops[i + 1], f - i);
}

// One layer in the image's own space: u across (0..aspect), v up (0..1).
class LayerShader {
 public:
  // Only x is scaled by the aspect, so one unit is the image height both ways and circles stay
  // round. The layer is held by reference and must outlive the shader.
  LayerShader(const ArtLayer& layer, float aspect, float pixel) : l_(layer), pixel_(pixel) {
    auto place = [aspect](Vec2 f) { return Vec2{f.x * aspect, f.y}; };
    center_ = place(l_.center);
    from_ = place(l_.from);
    to_ = place(l_.to);
    for (Vec2 p : l_.points) points_.push_back(place(p));
    if (l_.shape == ArtShape::Star) points_ = StarOutline(l_, center_);
    soft_ = std::max(l_.softness, pixel_);
  }

  // The part of the image the layer can touch, in (u, v); gradients cover everything.
  void Extent(Vec2& lo, Vec2& hi, float aspect) const {
    lo = {0, 0};
    hi = {aspect, 1};
    // Soft edges spill past the nominal outline, so the bounds are widened; bounds that are too
    // small would cut the shape off visibly.
    float reach = soft_ + pixel_;
    switch (l_.shape) {
      case ArtShape::Circle:
      case ArtShape::Glow:
      case ArtShape::Star: reach += l_.radius; break;
      case ArtShape::Ring: reach += l_.radius + l_.width; break;
      // Half the diagonal covers the box at any rotation.
      case ArtShape::Box: reach += Vec2{l_.size.x, l_.size.y}.Length() * 0.5f; break;
      case ArtShape::Polygon:
      case ArtShape::Stroke: {
        // Needs at least one point; ParseArt demands three for a polygon and two for a stroke.
        Vec2 a = points_[0], b = points_[0];
        for (Vec2 p : points_) {
          a = {std::min(a.x, p.x), std::min(a.y, p.y)};
          b = {std::max(b.x, p.x), std::max(b.y, p.y)};
        }
        float w = l_.shape == ArtShape::Stroke ? l_.width : 0;
        lo = a - Vec2{reach + w, reach + w};
        hi = b + Vec2{reach + w, reach + w};
        return;
      }
      case ArtShape::Gradient: return;
    }
    lo = center_ - Vec2{reach, reach};
    hi = center_ + Vec2{reach, reach};
  }

  // Coverage of the point (0..1) and the colour there.
  float Coverage(Vec2 p, Color& color) const {
    color = l_.color;
    switch (l_.shape) {
      case ArtShape::Circle: return Edge(Distance(p, center_) - l_.radius);
      // The band is centred on the radius: radius 0.25 and width 0.05 cover 0.225 to 0.275.
      case ArtShape::Ring: return Edge(std::abs(Distance(p, center_) - l_.radius) - l_.width * 0.5f);
      case ArtShape::Glow: {
        float t = Distance(p, center_) / l_.radius;
        // With falloff 2, a point halfway out gets 0.5 squared, or 0.25.
        return t >= 1 ? 0 : std::pow(1 - t, l_.falloff);
      }
      case ArtShape::Box:
        // Turning the point backwards is the same as turning the box forwards, and lets
        // BoxDistance stay axis-aligned.
        return Edge(BoxDistance(Rotated(p - center_, -l_.rotation), l_.size * 0.5f, l_.corner));
      case ArtShape::Polygon:
      case ArtShape::Star: return Edge(PolygonDistance(p, points_));
      case ArtShape::Stroke: {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < points_.size(); ++i) d = std::min(d, SegmentDistance(p, points_[i], points_[i + 1]));
        if (l_.closed) d = std::min(d, SegmentDistance(p, points_.back(), points_.front()));
        return Edge(d - l_.width * 0.5f);
      }
      case ArtShape::Gradient: {
        Vec2 axis = to_ - from_;
        // t may fall outside 0..1 here; GradientAt clamps it, so the end colours carry on past
        // both ends.
        float t = l_.radial ? Distance(p, from_) / axis.Length() : Dot(p - from_, axis) / axis.LengthSquared();
        color = GradientAt(l_.colors, t);
        return 1;
      }
    }
    return 0;
  }

 private:
  // Half coverage lies exactly on the outline, and the blur spreads half of soft_ to either side.
  float Edge(float d) const { return 1 - Smoothstep(-soft_ * 0.5f, soft_ * 0.5f, d); }

  const ArtLayer& l_;
  float pixel_, soft_;
  Vec2 center_, from_, to_;
  std::vector<Vec2> points_;
};

// Amount is coverage times opacity. Multiply leaves alpha alone, so it cannot paint on transparent
// pixels; erase scales colour and alpha together, which keeps the pixel premultiplied.
void BlendInto(Premul& d, Color c, float amount, ArtBlend blend) {
  float a = c.a * amount;
  switch (blend) {
    case ArtBlend::Normal:
      d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
      break;
    case ArtBlend::Add: d = {d.r + c.r * a, d.g + c.g * a, d.b + c.b * a, std::min(1.0f, d.a + a)}; break;
    case ArtBlend::Multiply: d = {d.r * Lerp(1, c.r, a), d.g * Lerp(1, c.g, a), d.b * Lerp(1, c.b, a), d.a}; break;
    case ArtBlend::Erase: d = {d.r * (1 - a), d.g * (1 - a), d.b * (1 - a), d.a * (1 - a)}; break;
  }
}

}  // namespace

void BakeArt(const std::vector<ArtLayer>& layers, Image& image) {
  const int w = image.width(), h = image.height();
  const float pixel = 1.0f / h, aspect = static_cast<float>(w) / h;
  std::vector<Premul> canvas(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = UnpackColor(image.at(x, y));
      canvas[static_cast<size_t>(y) * w + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
  for (const ArtLayer& layer : layers) {
    LayerShader shader(layer, aspect, pixel);
    Vec2 lo, hi;
    shader.Extent(lo, hi, aspect);
    // Rows count from the top of the image; v counts up from its bottom.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x * h))), x1 = std::min(w - 1, static_cast<int>(std::ceil(hi.x * h)));
    // v is flipped into rows, so the top bound comes from hi.y: at height 128, v from 0.25 to 0.75
    // gives rows 32 to 96. A layer wholly outside the image ends up with first above last, and the
    // loops do nothing.
    int y0 = std::max(0, static_cast<int>(std::floor((1 - hi.y) * h))), y1 = std::min(h - 1, static_cast<int>(std::ceil((1 - lo.y) * h)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Samples the pixel's centre. Both axes use 1 / h because u is measured in image heights
        // too.
        Vec2 p{(x + 0.5f) * pixel, 1 - (y + 0.5f) * pixel};
        Color c;
        float cover = shader.Coverage(p, c) * layer.opacity;
        if (cover > 0) BlendInto(canvas[static_cast<size_t>(y) * w + x], c, cover, layer.blend);
      }
  }
  for (int y = 0; y < h; ++y) {
    uint32_t* out = image.row(y);
    for (int x = 0; x < w; ++x) {
      const Premul& p = canvas[static_cast<size_t>(y) * w + x];
      float a = Clamp01(p.a);
      // Undoes the premultiplication; the test avoids dividing by zero where nothing was drawn.
      out[x] = a > 0 ? PackColor({p.r / a, p.g / a, p.b / a, a}) : 0u;
    }
  }
  image.Touch();
}

}  // namespace glow
