#pragma once
// Placing the letters of a text: lines, alignment, kerning and word wrap, in pixels of the
// font's size. Shared by text meshes in the world and labels of the UI.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/named_enum.h"

namespace glow {

enum class TextAlignment { Left, Center, Right };
enum class TextAnchor { Top, Middle, Bottom };  // which edge of the text sits at its origin

template <> struct EnumNames<TextAlignment> { static constexpr const char* names[] = {"left", "center", "right"}; };
template <> struct EnumNames<TextAnchor> { static constexpr const char* names[] = {"top", "middle", "bottom"}; };
template <> struct FieldTraits<TextAlignment> : NamedEnumField<TextAlignment> {};
template <> struct FieldTraits<TextAnchor> : NamedEnumField<TextAnchor> {};

struct PlacedGlyph {
  Rect box;    // where it goes: pixels from the text's top-left corner, y down
  Rect atlas;  // where it comes from in the font's atlas, in pixels
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size;      // width of the widest line, height of all lines
  int lines = 0;
};

// wrapWidth 0 breaks lines only at "\n". lineSpacing scales the distance between lines.
TextLayout LayoutText(Font& font, std::string_view utf8, TextAlignment alignment, float wrapWidth = 0,
                      float lineSpacing = 1);
Vec2 MeasureText(Font& font, std::string_view utf8, float wrapWidth = 0, float lineSpacing = 1);

// Bad bytes become U+FFFD, so broken text still shows where it went wrong.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace glow
