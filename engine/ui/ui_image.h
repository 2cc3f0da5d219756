#pragma once
// A picture or a plain coloured rectangle filling its UI element. Sprites with a border
// (art "border") are sliced: corners keep their size and the middle stretches, so rounded
// panels and buttons stay crisp at any size.
#include "engine/render/sprite.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

class UIImage : public Component {
 public:
  SpriteRef sprite;              // null: a plain rectangle of the colour
  Color color{1, 1, 1, 1};
  bool preserveAspect = false;   // fit the picture inside, keeping its shape
  bool raycastTarget = false;    // takes pointer presses, so nothing behind it gets them

  static void Describe(ClassBuilder<UIImage>& c);
};

}  // namespace glow
