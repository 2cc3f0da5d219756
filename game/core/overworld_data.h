#pragma once
// The saved totals of one overworld, keyed by its scene name and recounted by the overworld
// on each visit. Fields in the order stored files have them.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/payload.h"

class OverworldData : public glow::Boxed {
 public:
  std::optional<std::string> name;  // the overworld's scene name; absent only in foreign files
  int32_t levelCount = 0;
  int32_t levelBeaten = 0;
  float levelPercent = 0;           // mean percentage over the overworld's levels
  float levelPoints = 0;
  int32_t followerAlive = 0;
  int32_t followerInGoal = 0;

  std::string Describe() const override { return "OverworldData " + name.value_or("(no name)"); }
};
