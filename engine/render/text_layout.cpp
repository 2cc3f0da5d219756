/*
 * Turns UTF-8 text into glyph boxes in three passes: bytes become code points, the code points are
 * cut into lines held as index ranges, and a pen walks each line to place its letters. Line
 * breaking and placing take their distances from the same function, so a line's measured width
 * matches where the pen ends up. Asking the font for glyphs can change its atlas, which is why a
 * layout may be run twice. Measuring takes the same path and keeps only the size.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace glow {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow; a stray continuation byte or one
    // from 0xF8 up gives -1. For E2 82 AC two follow, and cp grows from 0x2 to 0x82 to 0x20AC.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1f : extra == 2 ? c & 0x0f : c & 0x07;
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so a good letter after it survives: C3 41 gives U+FFFD and
      // then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

namespace {

struct Line {
  size_t begin = 0, end = 0;  // letters [begin, end)
  float width = 0;
};

// Kerning looks at the next letter of the whole text, even across a line's end. Trimming and
// placing rely on the same value, so change it for all of them or none.
float Advance(Font& font, const std::u32string& text, size_t i) {
  float a = font.GlyphFor(text[i]).advance;
  if (i + 1 < text.size()) a += font.Kerning(text[i], text[i + 1]);
  return a;
}

float Width(Font& font, const std::u32string& text, size_t begin, size_t end) {
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += Advance(font, text, i);
  return w;
}

// Lines broken at "\n" and, with a wrap width, before words that would not fit.
std::vector<Line> BreakLines(Font& font, const std::u32string& text, float wrapWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  // With <= an empty text still gives one empty line, and "a\n" gives two.
  while (start <= text.size()) {
    size_t stop = text.find(U'\n', start);
    if (stop == std::u32string::npos) stop = text.size();
    Line line{start, start, 0};
    size_t i = start;
    while (i < stop) {
      size_t wordEnd = i;
      while (wordEnd < stop && text[wordEnd] != U' ') ++wordEnd;
      float word = Width(font, text, i, wordEnd);
      // A word wider than the wrap width stays whole when its line is empty. With a width of 100,
      // a word of 40, a space of 10 and a word of 60 make 110, so the second word moves down and
      // the first line shrinks to 40.
      if (wrapWidth > 0 && line.end > line.begin && line.width + word > wrapWidth) {
        // Trailing spaces do not count against the line.
        while (line.end > line.begin && text[line.end - 1] == U' ') line.width -= Advance(font, text, --line.end);
        lines.push_back(line);
        line = {i, i, 0};
      }
      line.end = wordEnd;
      line.width += word;
      i = wordEnd;
      while (i < stop && text[i] == U' ') {
        line.width += Advance(font, text, i);
        line.end = ++i;
      }
    }
    // Spaces at the end of a paragraph are not trimmed here, so they count in its width and shift
    // centred text.
    lines.push_back(line);
    start = stop + 1;
  }
  return lines;
}

TextLayout Layout(Font& font, const std::u32string& text, TextAlignment alignment, float wrapWidth, float lineSpacing) {
  TextLayout out;
  std::vector<Line> lines = BreakLines(font, text, wrapWidth);
  out.lines = static_cast<int>(lines.size());
  for (const Line& l : lines) out.size.x = std::max(out.size.x, l.width);
  const float step = font.lineHeight() * lineSpacing;
  // Spacing applies between lines, not after the last: three lines of height 40 at spacing 1.5
  // take 60 * 2 + 40 = 160.
  out.size.y = lines.empty() ? 0 : step * (lines.size() - 1) + font.lineHeight();
  const float shift = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? 0.5f : 1;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    // Each line is shifted within the widest one: centred, a line of 120 under one of 200 starts
    // at 40.
    float pen = (out.size.x - l.width) * shift, top = step * n;
    for (size_t i = l.begin; i < l.end; ++i) {
      Glyph g = font.GlyphFor(text[i]);
      // A glyph with no box width adds no quad, but the pen still moves past it.
      if (g.box.width > 0) out.glyphs.push_back({{pen + g.left, top + g.top, g.box.width, g.box.height}, g.box});
      pen += Advance(font, text, i);
    }
  }
  return out;
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, TextAlignment alignment, float wrapWidth, float lineSpacing) {
  std::u32string text = DecodeUtf8(utf8);
  uint64_t generation = font.generation();
  TextLayout out = Layout(font, text, alignment, wrapWidth, lineSpacing);
  // New letters may have repacked the atlas while laying out; every letter is in it now.
  if (font.generation() != generation) out = Layout(font, text, alignment, wrapWidth, lineSpacing);
  return out;
}

// Alignment moves lines only inside the widest one, so the size is the same for any of them.
Vec2 MeasureText(Font& font, std::string_view utf8, float wrapWidth, float lineSpacing) {
  return LayoutText(font, utf8, TextAlignment::Left, wrapWidth, lineSpacing).size;
}

}  // namespace glow
