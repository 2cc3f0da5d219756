#pragma once
// Keeps its object under the pointer (in the play plane; its depth stays): a cursor light.
#include "engine/scene/behaviour.h"

class Mouse : public glow::Behaviour {
 public:
  void Update() override;
};
