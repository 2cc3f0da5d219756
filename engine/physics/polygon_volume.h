#pragma once
// A closed polygon through `points` (object space, around `offset`). Concave outlines are
// fine; physics cuts them into convex pieces.
#include "engine/physics/volume.h"

namespace glow {

class PolygonVolume : public Volume {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  static void Describe(ClassBuilder<PolygonVolume>& c);
  physics::Outline LocalOutline(std::string* problem = nullptr) const override;
  void AppendShapeKey(std::vector<float>& key) const override { AppendPoints(key, points); }
};

}  // namespace glow
