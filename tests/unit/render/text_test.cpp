// Text: letter metrics and layout from the glyph atlas, and what happens without the font.
#include <gtest/gtest.h>

#include "engine/render/text_layout.h"
#include "engine/render/text_mesh.h"
#include "engine/base/log.h"
#include "render_fixture.h"

namespace glow::test {
namespace {

// SDL_ttf's own measurement of the same string, for comparison.
int TtfWidth(const char* text, int size) {
  TTF_Init();
  TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text, &w, &h);
  TTF_CloseFont(f);
  TTF_Quit();
  return w;
}

TEST(Text, WidthsMatchTheFontsOwnMeasure) {
  Font& font = Font::Get("DejaVuSans", 32);
  ASSERT_FALSE(font.placeholder());
  for (const char* s : {"Glowtrail", "AV", "WWW", "iii", "Level 1-8", "é ü ß"}) {
    EXPECT_NEAR(MeasureText(font, s).x, TtfWidth(s, 32), 2) << s;
  }
  EXPECT_GT(MeasureText(font, "WWW").x, 2 * MeasureText(font, "iii").x);
  EXPECT_EQ(MeasureText(font, "").x, 0);
  EXPECT_EQ(MeasureText(font, "").y, font.lineHeight());
}

TEST(Text, LinesStackAndWrapAtWords) {
  Font& font = Font::Get("DejaVuSans", 20);
  Vec2 one = MeasureText(font, "one line");
  Vec2 two = MeasureText(font, "one line\nand another");
  EXPECT_EQ(two.y, 2 * font.lineHeight());
  EXPECT_GT(two.x, one.x);
  EXPECT_EQ(MeasureText(font, "a\nb", 0, 1.5f).y, font.lineHeight() * 2.5f);
  // Wrapping keeps each line within the width when the words allow it.
  const char* words = "the quick brown fox jumps over the lazy dog";
  TextLayout wrapped = LayoutText(font, words, TextAlignment::Left, 120);
  EXPECT_GT(wrapped.lines, 2);
  EXPECT_LE(wrapped.size.x, 120);
  EXPECT_EQ(LayoutText(font, words, TextAlignment::Left).lines, 1);
  // A single word wider than the line is left whole.
  EXPECT_EQ(LayoutText(font, "incomprehensibilities", TextAlignment::Left, 30).lines, 1);
}

TEST(Text, AlignmentPlacesEachLine) {
  Font& font = Font::Get("DejaVuSans", 20);
  auto firstX = [&](TextAlignment a) { return LayoutText(font, "wide line here\nx", a).glyphs.back().box.x; };
  float width = MeasureText(font, "wide line here\nx").x, x = font.GlyphFor(U'x').advance;
  EXPECT_NEAR(firstX(TextAlignment::Left), 0, 2);
  EXPECT_NEAR(firstX(TextAlignment::Center), (width - x) / 2, 2);
  EXPECT_NEAR(firstX(TextAlignment::Right), width - x, 2);
}

TEST(Text, LettersAreRenderedOnceIntoTheAtlas) {
  Font& font = Font::Get("DejaVuSans", 24);
  LayoutText(font, "Points: 1234", TextAlignment::Left);
  uint64_t version = font.atlas().version();
  LayoutText(font, "Points: 4321", TextAlignment::Left);
  EXPECT_EQ(font.atlas().version(), version);
  LayoutText(font, "Q", TextAlignment::Left);
  EXPECT_GT(font.atlas().version(), version);
}

TEST(Text, BrokenUtf8ShowsReplacementLetters) {
  std::u32string s = DecodeUtf8("a\xc3\xa9\xff" "b\xe2\x82");
  EXPECT_EQ(s, (std::u32string{U'a', U'\u00e9', U'\uFFFD', U'b', U'\uFFFD', U'\uFFFD'}));
}

TEST(Text, AMissingFontLogsOnceAndDrawsBoxes) {
  ClearErrorLines();
  Font& font = Font::Get("NoSuchFont", 20);
  EXPECT_TRUE(font.placeholder());
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_NE(ErrorLines()[0].text.find("NoSuchFont"), std::string::npos);
  Font::Get("NoSuchFont", 40);
  EXPECT_EQ(ErrorLines().size(), 1u);
  TextLayout layout = LayoutText(font, "ab c", TextAlignment::Left);
  EXPECT_EQ(layout.glyphs.size(), 3u);  // a box per letter, none for the space
  EXPECT_GT(layout.size.x, 0);
}

using TextDrawing = RenderTest;

TEST_F(TextDrawing, ATextMeshDrawsItsLettersInItsColourAroundItsAnchor) {
  MakeCamera();
  auto* t = world->Make("Label")->AddComponent<TextMesh>();
  t->text = "HHHH";
  t->fontSize = 40;
  t->pixelsPerUnit = 40;  // letters one world unit (18 pixels) tall
  t->color = {1, 1, 0, 1};
  world->Step();
  Vec2 size = t->size();
  EXPECT_NEAR(size.x, MeasureText(Font::Get("DejaVuSans", 40), "HHHH").x / 40, 1e-4f);
  // Centred on the object: yellow strokes near the middle, nothing far to the side.
  int lit = 0;
  for (int x = 140; x < 180; ++x) lit += Near(Pixel(x, 90), t->color, 0.2f) ? 1 : 0;
  EXPECT_GT(lit, 4);
  EXPECT_TRUE(Near(Pixel(160 + static_cast<int>(size.x * 18), 90), kBackground));
  t->alignment = TextAlignment::Left;  // now it starts at the object
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 - 12, 90), kBackground));
}

}  // namespace
}  // namespace glow::test
