#pragma once
// One seeded generator for the whole game, so that headless runs repeat exactly.
// Integer ranges exclude their upper end; float ranges include it.
#include <cstdint>

#include "engine/base/math.h"

namespace glow {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // Back to the start of the sequence of the last seed.
  void Restart() { Seed(seed_); }
  uint32_t Next();                      // 32 random bits
  float Value();                        // in [0, 1]
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  Vec2 InsideUnitCircle();
  Vec2 OnUnitCircle();

 private:
  uint64_t state_ = 0, inc_ = 0, seed_ = 1;
};

}  // namespace glow
