#pragma once
// Marks where an addon sits in a scene; level designers note on it what it grants. Nothing
// reads these notes at run time: the granted addons live in the save.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"

class Addon : public glow::Behaviour {
 public:
  std::string TypeToActivate;
  int addonValue = 0;

  static void Describe(glow::ClassBuilder<Addon>& c);
};
