#pragma once
// Where every UI element of a scene lands on the screen this frame, in drawing order:
// canvases by sorting order, and in each the objects depth first, parents before children.
#include <vector>

#include "engine/render/affine.h"
#include "engine/render/rect.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace glow {

struct UINode {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
  Rect rect;        // in the element's own space, canvas units
  Affine toScreen;  // own space -> screen pixels (origin bottom-left); z unused

  Vec2 ScreenPoint(Vec2 p) const { return toScreen.Point({p.x, p.y, 0}).xy(); }
  Vec2 screenCenter() const { return ScreenPoint(rect.center()); }
  bool Contains(Vec2 screenPoint) const;
  float scale() const;  // screen pixels per canvas unit here
};

// Active objects under enabled top-level canvases of the scene.
std::vector<UINode> LayoutUI(Scene& scene, Vec2 screen);

}  // namespace glow
