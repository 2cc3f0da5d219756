#pragma once
// An open line through `points` (object space, around `offset`): walls, floors and paths.
// It blocks from both sides and has no inside, so it never contains a point.
#include "engine/physics/volume.h"

namespace glow {

class EdgeVolume : public Volume {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  static void Describe(ClassBuilder<EdgeVolume>& c);
  physics::Outline LocalOutline(std::string* problem = nullptr) const override;
  void AppendShapeKey(std::vector<float>& key) const override { AppendPoints(key, points); }
};

}  // namespace glow
