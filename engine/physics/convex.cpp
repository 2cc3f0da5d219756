#include "engine/physics/convex.h"

#include <algorithm>

namespace glow::physics {
namespace {

constexpr size_t kMaxCorners = 8;  // Box2D's b2_maxPolygonVertices

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// How far corner c stands off the line from a to b: positive when a, c, b turn left (a convex
// corner of a counter-clockwise polygon), negative when they turn right.
float Offset(Vec2 a, Vec2 c, Vec2 b) {
  float len = Distance(a, b);
  return len > 0 ? Cross(c - a, b - a) / len : Distance(a, c);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// A piece Box2D takes without complaint: counter-clockwise, every corner turning left by more
// than kStraight and every edge longer than kMinEdge.
bool Acceptable(const std::vector<Vec2>& piece) {
  const size_t n = piece.size();
  if (n < 3 || n > kMaxCorners) return false;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = piece[(i + n - 1) % n], c = piece[i], b = piece[(i + 1) % n];
    if (Distance(a, c) < kMinEdge || Offset(a, c, b) < kStraight) return false;
  }
  return true;
}

bool IsConvex(const std::vector<Vec2>& ccw) {
  const size_t n = ccw.size();
  for (size_t i = 0; i < n; ++i)
    if (Offset(ccw[(i + n - 1) % n], ccw[i], ccw[(i + 1) % n]) <= 0) return false;
  return true;
}

// Ear clipping. A polygon that crosses itself may have no ear left; then a convex corner is
// cut anyway (or a reflex one dropped) so that the loop always ends.
std::vector<std::vector<Vec2>> Triangles(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> out;
  while (p.size() > 3) {
    const size_t n = p.size();
    size_t cut = n, convexCorner = n;
    for (size_t i = 0; i < n && cut == n; ++i) {
      Vec2 a = p[(i + n - 1) % n], c = p[i], b = p[(i + 1) % n];
      if (Cross(c - a, b - c) <= 0) continue;
      convexCorner = i;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        empty = !InTriangle(p[j], a, c, b);
      }
      if (empty) cut = i;
    }
    if (cut == n) cut = convexCorner;
    if (cut == n) {
      p.erase(p.begin());
      continue;
    }
    out.push_back({p[(cut + n - 1) % n], p[cut], p[(cut + 1) % n]});
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  if (p.size() == 3) out.push_back(p);
  return out;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& polygon) {
  float twice = 0;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) twice += Cross(polygon[i], polygon[(i + 1) % n]);
  return twice * 0.5f;
}

std::vector<Vec2> Cleaned(std::vector<Vec2> p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      Vec2 a = p[(i + n - 1) % n], c = p[i], b = p[(i + 1) % n];
      if (Distance(a, c) < kMinEdge || std::abs(Offset(a, c, b)) < kStraight) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        --i;
      }
    }
  }
  if (p.size() < 3) p.clear();
  return p;
}

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon) {
  std::vector<Vec2> p = Cleaned(polygon);
  if (p.empty()) return {};
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());  // mirrored by a negative scale
  std::vector<std::vector<Vec2>> pieces;
  if (IsConvex(p)) {
    // A fan of chunks sharing the first corner; each chunk of a convex polygon is convex.
    for (size_t start = 1; start + 1 < p.size(); start += kMaxCorners - 2) {
      std::vector<Vec2> chunk{p[0]};
      for (size_t i = start; i < p.size() && chunk.size() < kMaxCorners; ++i) chunk.push_back(p[i]);
      pieces.push_back(std::move(chunk));
    }
  } else {
    pieces = Triangles(std::move(p));
  }
  std::erase_if(pieces, [](const std::vector<Vec2>& piece) { return !Acceptable(piece); });
  return pieces;
}

std::vector<std::pair<Vec2, Vec2>> Segments(const std::vector<Vec2>& polyline) {
  std::vector<std::pair<Vec2, Vec2>> out;
  if (polyline.empty()) return out;
  Vec2 from = polyline.front();
  for (size_t i = 1; i < polyline.size(); ++i) {
    if (Distance(from, polyline[i]) < kMinEdge) continue;
    out.emplace_back(from, polyline[i]);
    from = polyline[i];
  }
  return out;
}

}  // namespace glow::physics
