#pragma once
// Text in the UI, placed in its element's rectangle by its alignments. The font is drawn at
// the screen's own pixel size (the canvas scale times fontSize), so letters stay sharp on
// every screen; the layout is kept until the text, its settings or the scale change.
#include <string>

#include "engine/render/text_layout.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

class UILabel : public Component {
 public:
  std::string text;
  std::string font = Font::kDefault;
  float fontSize = 32;  // canvas units
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::Center;
  TextAnchor verticalAlignment = TextAnchor::Middle;
  bool wrap = false;    // break lines to fit the element's width
  float lineSpacing = 1;

  static void Describe(ClassBuilder<UILabel>& c);

  // The layout in screen pixels for this scale (screen pixels per canvas unit) and width.
  const TextLayout& Layout(float scale, float widthInCanvasUnits);
  Font& FontAt(float scale);

 private:
  struct Key {
    std::string text, font;
    int pixelSize = 0;
    TextAlignment alignment{};
    float wrapWidth = 0, lineSpacing = 0;
    uint64_t generation = 0;
    bool operator==(const Key&) const = default;
  };
  Key built_;
  TextLayout layout_;
};

}  // namespace glow
