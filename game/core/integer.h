#pragma once
// An int carried by an event; a fresh box for every dispatch.
#include <cstdint>
#include <string>

#include "engine/scene/payload.h"

class Integer : public glow::Boxed {
 public:
  explicit Integer(int32_t val) : val(val) {}
  std::string Describe() const override { return "Integer " + std::to_string(val); }

  int32_t val;
};
