#pragma once
// Where the user presses: the first finger when one is down, else the mouse pointer.
#include "engine/input/input.h"

inline glow::Vec2 PressPosition(const glow::Input& input) {
  return input.touchCount() > 0 ? input.touches()[0].position : input.pointerPosition();
}
