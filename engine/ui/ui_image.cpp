/*
 * Registers by name the fields that drawing and press detection read from an image.
 */
#include "engine/ui/ui_image.h"

namespace glow {

void UIImage::Describe(ClassBuilder<UIImage>& c) {
  c.Field("sprite", &UIImage::sprite);
  c.Field("color", &UIImage::color);
  c.Field("preserveAspect", &UIImage::preserveAspect);
  c.Field("raycastTarget", &UIImage::raycastTarget);
}
GLOW_COMPONENT(UIImage)

}  // namespace glow
