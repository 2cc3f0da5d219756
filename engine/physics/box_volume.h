#pragma once
// A rectangle of `size` centred on `offset`, turned and scaled with its object.
#include "engine/physics/volume.h"

namespace glow {

class BoxVolume : public Volume {
 public:
  Vec2 size{1, 1};

  static void Describe(ClassBuilder<BoxVolume>& c);
  physics::Outline LocalOutline(std::string* problem = nullptr) const override;
  void AppendShapeKey(std::vector<float>& key) const override { key.insert(key.end(), {size.x, size.y}); }
};

}  // namespace glow
