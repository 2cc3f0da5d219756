#pragma once
// Sits on a canvas and ranks it among the things a press can land on: a canvas drawn on the
// screen ranks by its sorting order, as it is drawn; anything else by the standard rank.
#include <climits>

#include "engine/scene/component.h"

class WorldRaycaster : public glow::Component {
 public:
  static constexpr int kStandardPriority = INT_MIN;

  int sortOrderPriority() const;
};
