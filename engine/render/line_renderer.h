#pragma once
// A line through points, drawn as a ribbon whose width and colour run from start to end.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace glow {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  bool loop = false;
  bool useWorldSpace = false;  // positions are world points rather than the object's own

  static void Describe(ClassBuilder<LineRenderer>& c);

  DrawSource Prepare() override;

 private:
  struct Key {
    std::vector<Vec3> positions;
    float startWidth = 0, endWidth = 0;
    Color startColor, endColor;
    bool loop = false;
    bool operator==(const Key&) const = default;
  };
  Key built_;
  Mesh mesh_;
};

// A trail behind a moving object: points dropped as it moves, fading and narrowing with
// age until they are `time` seconds old.
class TrailRenderer : public Renderer {
 public:
  float time = 1;
  float startWidth = 0.2f, endWidth = 0;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  static void Describe(ClassBuilder<TrailRenderer>& c);

  void Clear() { points_.clear(); }
  int pointCount() const { return static_cast<int>(points_.size()); }

  void Advance(float dt) override;
  DrawSource Prepare() override;

 private:
  struct Point {
    Vec3 position;
    float age = 0;
  };
  std::vector<Point> points_;  // oldest first
  Mesh mesh_;
};

}  // namespace glow
