#pragma once
// A screen-space layer of UI drawn over every camera. Its children are laid out in canvas
// units and scaled so that a layout made for the reference resolution (1280 x 720 in the
// project) fits any screen: wider screens get more room left and right, taller ones more
// above and below, as `matchWidthOrHeight` leans.
#include <vector>

#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

class Canvas : public Component {
 public:
  Canvas();
  Vec2 referenceResolution;        // the project's, unless a scene says otherwise
  float matchWidthOrHeight = 0.5f;  // 0: scale with the width, 1: with the height
  int sortingOrder = 0;             // canvases draw from the lowest order up

  static void Describe(ClassBuilder<Canvas>& c);

  // Screen pixels per canvas unit, and the screen's size in canvas units.
  float scaleFactor(Vec2 screen) const;
  Vec2 size(Vec2 screen) const { return screen / scaleFactor(screen); }

  // Enabled canvases on active objects.
  static const std::vector<Canvas*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace glow
