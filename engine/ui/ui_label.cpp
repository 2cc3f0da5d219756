/*
 * Lays out a label's text at the screen's pixel size and reuses the result while its key stays
 * equal.
 */
#include "engine/ui/ui_label.h"

#include <cmath>

namespace glow {

void UILabel::Describe(ClassBuilder<UILabel>& c) {
  c.Field("text", &UILabel::text);
  c.Field("font", &UILabel::font);
  c.Field("fontSize", &UILabel::fontSize);
  c.Field("color", &UILabel::color);
  c.Field("alignment", &UILabel::alignment);
  c.Field("verticalAlignment", &UILabel::verticalAlignment);
  c.Field("wrap", &UILabel::wrap);
  c.Field("lineSpacing", &UILabel::lineSpacing);
}
GLOW_COMPONENT(UILabel)

Font& UILabel::FontAt(float scale) {
  // Size 32 at scale 1.5 asks for a 48 pixel font; tiny scales still get 1 pixel.
  return Font::Get(font, std::max(1, static_cast<int>(std::lround(fontSize * scale))));
}

const TextLayout& UILabel::Layout(float scale, float width) {
  Font& f = FontAt(scale);
  // Without wrapping the width goes in as 0, so resizing the element does not force a new layout.
  Key key{text, font, f.pixelSize(), alignment, wrap ? width * scale : 0, lineSpacing, f.generation()};
  if (!(key == built_)) {
    layout_ = LayoutText(f, text, alignment, key.wrapWidth, lineSpacing);
    key.generation = f.generation();  // letters new to the atlas may have repacked it
    built_ = key;
  }
  return layout_;
}

}  // namespace glow
