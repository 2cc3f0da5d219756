#pragma once
// Where a UI element sits in its parent's rectangle (the canvas, for its top elements).
// The anchors are fractions of the parent: equal anchors pin the element to one point of
// it, different ones stretch it with the parent. `size` adds to the anchored span and
// `position` moves the pivot away from its anchored place, both in canvas units.
//
// The object's transform works on top, about the pivot: its local position moves the
// element (canvas units), its scale and its angle resize and turn it. Animation clips can
// so drive UI elements like any other object. An object under a canvas without a UIRect
// fills its parent.
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};

  static void Describe(ClassBuilder<UIRect>& c);

  // Anchored at a corner, an edge's middle or the centre: the usual choices.
  void Anchor(Vec2 at) { anchorMin = anchorMax = pivot = at; }
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    position = {0, 0};
  }
};

}  // namespace glow
