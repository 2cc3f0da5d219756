#pragma once
// Finding things on the screen for scripted input: a UI element's centre, or an object's
// position through the main camera.
#include "engine/input/screen_locator.h"

namespace glow {

class SceneLocator : public ScreenLocator {
 public:
  // The object is found by a path from a root ("Gui/Start") or, failing that, by its name
  // (active objects first).
  std::optional<Vec2> ObjectOnScreen(std::string_view objectName) override;
  std::optional<Vec2> WorldToScreen(Vec3 world) override;
  Vec2 screenSize() override;
};

}  // namespace glow
