#pragma once
// Counts read from a save are the file's word, not the game's: a hostile or damaged file may
// hold any 32-bit number. Where the game adds them up or makes something per unit, it takes
// them through these, so a sum stops at the largest int instead of wrapping and nothing
// counts below zero.
#include <algorithm>
#include <climits>
#include <cstdint>

inline int SavedCount(int value) { return std::max(value, 0); }

inline int AddCounts(int a, int b) {
  const int64_t sum = int64_t{SavedCount(a)} + SavedCount(b);
  return static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}
