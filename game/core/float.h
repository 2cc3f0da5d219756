#pragma once
// A float carried by an event; a fresh box for every dispatch.
#include <fmt/format.h>

#include <string>

#include "engine/scene/payload.h"

class Float : public glow::Boxed {
 public:
  explicit Float(float val) : val(val) {}
  std::string Describe() const override { return fmt::format("Float {}", val); }

  float val;
};
