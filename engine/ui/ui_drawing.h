#pragma once
// Drawing laid-out UI elements into the painter.
#include "engine/render/painter.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"

namespace glow {

void DrawUIImage(Painter& painter, const UINode& node, const UIImage& image, Color tint, const Sprite* sprite);
void DrawUILabel(Painter& painter, const UINode& node, UILabel& label);

}  // namespace glow
