#pragma once
// Lets scripted input aim at things rather than pixels: "tap the object called X" is
// resolved when it is replayed, through the UI or the camera, so layouts may move.
#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace glow {

class ScreenLocator {
 public:
  virtual ~ScreenLocator() = default;
  // Screen position (pixels, bottom-left origin) of the named object, if it is on screen.
  virtual std::optional<Vec2> ObjectOnScreen(std::string_view objectName) = 0;
  virtual std::optional<Vec2> WorldToScreen(Vec3 world) = 0;
  // The screen's size in pixels; zero when unknown (pixel positions are then used as they are).
  virtual Vec2 screenSize() { return {}; }
};

}  // namespace glow
