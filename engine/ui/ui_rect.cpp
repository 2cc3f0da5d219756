/*
 * Registers by name the anchors, pivot, position and size from which Place computes an element's
 * rectangle.
 */
#include "engine/ui/ui_rect.h"

namespace glow {

void UIRect::Describe(ClassBuilder<UIRect>& c) {
  c.Field("anchorMin", &UIRect::anchorMin);
  c.Field("anchorMax", &UIRect::anchorMax);
  c.Field("pivot", &UIRect::pivot);
  c.Field("position", &UIRect::position);
  c.Field("size", &UIRect::size);
}
GLOW_COMPONENT(UIRect)

}  // namespace glow
