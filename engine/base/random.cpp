/*
 * Produces the game's random numbers from one shared state, so adding, dropping or reordering a
 * draw changes the results of later ones.
 */
#include "engine/base/random.h"

#include <cmath>

namespace glow {

// PCG32 (O'Neill): small, fast, and the same sequence on every platform and compiler,
// which std::uniform_*_distribution does not promise.
void Random::Seed(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  Next();
}

uint32_t Random::Next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Random::Value() { return static_cast<float>(Next()) / 4294967295.0f; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // With a span of 10 the limit is 4294967290, so the top six raw values are drawn again.
  uint32_t r;
  do r = Next(); while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 Random::OnUnitCircle() {
  float a = Range(0.0f, 6.2831853f);
  return {std::cos(a), std::sin(a)};
}

Vec2 Random::InsideUnitCircle() {
  // The square root spreads points evenly over the area: a quarter of them fall within radius 0.5.
  return OnUnitCircle() * std::sqrt(Value());
}

}  // namespace glow
