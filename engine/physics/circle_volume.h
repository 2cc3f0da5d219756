#pragma once
// A circle around `offset`. It grows with the larger of the object's x and y scale.
#include "engine/physics/volume.h"

namespace glow {

class CircleVolume : public Volume {
 public:
  float radius = 0.5f;

  static void Describe(ClassBuilder<CircleVolume>& c);
  physics::Outline LocalOutline(std::string* problem = nullptr) const override;
  void AppendShapeKey(std::vector<float>& key) const override { key.push_back(radius); }
};

}  // namespace glow
