#pragma once
// A bool carried by an event; a fresh box for every dispatch.
#include <string>

#include "engine/scene/payload.h"

class Boolean : public glow::Boxed {
 public:
  explicit Boolean(bool val) : val(val) {}
  std::string Describe() const override { return val ? "Boolean true" : "Boolean false"; }

  bool val;
};
