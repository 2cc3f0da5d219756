// Procedural art: shapes baked into pixels, descriptions read with clear errors, the sprite
// library and its placeholder for missing art.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <SDL2/SDL_image.h>

#include "engine/render/sprite_library.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// One layer on a 64 x 64 image; pixels are read with the origin at the bottom left.
struct Baked {
  Image image{64, 64};
  // Several layers separated by commas work too, since the text lands inside the array. A parse
  // error is a non-fatal failure here because gtest's fatal assertions cannot be used in a
  // constructor.
  explicit Baked(const std::string& layerJson) {
    ArtDescription art;
    auto err = ParseArt(nlohmann::json::parse(R"({"layers": [)" + layerJson + "]}"), art);
    EXPECT_FALSE(err) << *err;
    BakeArt(art.layers, image);
  }
  // Image rows count down from the top: y 0 reads row 63 and y 63 reads row 0.
  Color at(int x, int y) const { return UnpackColor(image.at(x, 63 - y)); }
};

// Sizes are fractions of the image, so a radius of 0.25 is 16 pixels. The probes sit where a
// simpler shape would give the wrong answer: the ring is empty at its centre, the rounded box is
// clear at (6, 6), which a square corner would partly cover, and the star is clear about 22 pixels
// out, within its radius of 28.8, because that pixel falls between two points.
TEST(Art, HardShapesAreOpaqueInsideAndClearOutside) {
  struct Case {
    const char* layer;
    std::pair<int, int> inside, outside;
  };
  const Case cases[] = {
      {R"({"shape": "circle", "radius": 0.25})", {32, 32}, {32, 52}},
      {R"({"shape": "ring", "radius": 0.3, "width": 0.1})", {32, 51}, {32, 32}},
      {R"({"shape": "box", "size": [0.8, 0.4]})", {54, 32}, {32, 50}},
      {R"({"shape": "box", "size": [0.8, 0.8], "corner": 0.2})", {32, 55}, {6, 6}},
      {R"({"shape": "polygon", "points": [[0.1, 0.1], [0.9, 0.1], [0.5, 0.9]]})", {32, 20}, {10, 50}},
      {R"({"shape": "star", "radius": 0.45, "inner": 0.3})", {32, 50}, {40, 52}},
      {R"({"shape": "stroke", "points": [[0.1, 0.5], [0.9, 0.5]], "width": 0.1})", {10, 32}, {32, 40}},
  };
  for (const Case& c : cases) {
    Baked b(c.layer);
    EXPECT_GT(b.at(c.inside.first, c.inside.second).a, 0.95f) << c.layer;
    EXPECT_LT(b.at(c.outside.first, c.outside.second).a, 0.05f) << c.layer;
  }
}

TEST(Art, EdgesAreSoftenedAsAsked) {
  // The rim runs through the middle of pixel 48; two pixels in, only the sharp edge is full.
  Baked sharp(R"({"shape": "circle", "radius": 0.2578125})");
  Baked soft(R"({"shape": "circle", "radius": 0.2578125, "softness": 0.2})");
  // 0.2578125 x 64 is 16.5, which puts the rim at 32 + 16.5 = 48.5, the middle of pixel 48.
  // Softness widens the fade on both sides of the rim without moving it, so both circles are at
  // half alpha here.
  EXPECT_NEAR(sharp.at(48, 32).a, 0.5f, 0.05f);
  EXPECT_NEAR(soft.at(48, 32).a, 0.5f, 0.05f);
  EXPECT_GT(sharp.at(46, 32).a, 0.99f);
  EXPECT_LT(soft.at(46, 32).a, 0.9f);
}

TEST(Art, GlowsFadeFromTheCentreAndGradientsRunBetweenTheirColours) {
  Baked glow(R"({"shape": "glow", "radius": 0.5, "color": "#ffcc66"})");
  float centre = glow.at(32, 32).a, mid = glow.at(48, 32).a, rim = glow.at(63, 32).a;
  EXPECT_GT(centre, 0.9f);
  EXPECT_GT(centre, mid);
  EXPECT_GT(mid, rim);
  EXPECT_LT(rim, 0.01f);
  EXPECT_NEAR(glow.at(48, 32).r, 1, 0.01f);  // straight alpha: the colour stays itself as it fades
  Baked ramp(R"({"shape": "gradient", "from": [0, 0], "to": [0, 1], "colors": ["#000000", "#ffffff"]})");
  // The ramp runs up the whole image and is sampled at pixel centres: 0.5 / 64 = 0.008 at the
  // bottom, 32.5 / 64 = 0.51 in the middle and 63.5 / 64 = 0.99 at the top.
  EXPECT_LT(ramp.at(10, 0).r, 0.02f);
  EXPECT_NEAR(ramp.at(10, 32).r, 0.5f, 0.03f);
  EXPECT_GT(ramp.at(10, 63).r, 0.98f);
}

TEST(Art, LayersBlendInOrder) {
  Baked over(R"({"shape": "circle", "radius": 0.4, "color": "#ff0000"}, {"shape": "circle", "radius": 0.2, "color": "#0000ff"})");
  EXPECT_GT(over.at(32, 32).b, 0.99f);
  // 18 pixels out lies between the small circle's 12.8 and the large one's 25.6, so only the first
  // layer shows.
  EXPECT_GT(over.at(32 + 18, 32).r, 0.99f);
  Baked added(R"({"shape": "circle", "radius": 0.4, "color": "#800000"}, {"shape": "circle", "radius": 0.4, "color": "#800000", "blend": "add"})");
  // 0x80 is 128 of 255; two of them add up past 255 and are held at full red, where normal
  // blending would leave half.
  EXPECT_GT(added.at(32, 32).r, 0.99f);
  Baked cut(R"({"shape": "circle", "radius": 0.4}, {"shape": "circle", "radius": 0.2, "blend": "erase"})");
  EXPECT_LT(cut.at(32, 32).a, 0.01f);
  EXPECT_GT(cut.at(32 + 18, 32).a, 0.99f);
}

// ParseArt reports a bad description through the optional text it returns. The documents are all
// well-formed JSON, since nlohmann's parse throws on anything else before ParseArt is reached;
// broken text goes through LoadSprite in a later test.
TEST(Art, BadDescriptionsAreRefusedWithTheLayerAndKeyNamed) {
  struct Case {
    const char* doc;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"layers": [{"shape": "circel"}]})", "layer 0: unknown shape \"circel\""},
      {R"({"layers": [{"shape": "circle"}, {"shape": "ring", "radious": 0.2}]})", "layer 1: unknown key \"radious\""},
      {R"({"layers": [{"shape": "circle", "color": "red"}]})", "layer 0: \"color\": expected a colour"},
      {R"({"layers": [{"shape": "circle", "radius": -1}]})", "\"radius\" must be above 0"},
      {R"({"layers": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]})", "at least 3"},
      {R"({"size": [0, 64], "layers": [{"shape": "circle"}]})", "\"size\""},
      {R"({"layer": []})", "unknown key \"layer\""},
      {R"({})", "nothing to draw"},
      {R"([1, 2])", "a JSON object"},
  };
  for (const Case& c : cases) {
    ArtDescription art;
    auto err = ParseArt(nlohmann::json::parse(c.doc), art);
    ASSERT_TRUE(err) << c.doc;
    EXPECT_NE(err->find(c.mentions), std::string::npos) << *err;
  }
}

// Gives the tests their own art folder by pointing the assets root at a temporary directory. The
// old root is saved before the switch and put back in TearDown, because tests that read the game's
// own art depend on it.
class ArtFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = AssetsRoot();
    root_ = TempDir("art");
    std::filesystem::create_directories(root_ + "/art");
    SetAssetsRoot(root_);
    ClearErrorLines();
  }
  void TearDown() override { SetAssetsRoot(saved_); }
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // following LoadSprite reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ + "/art/" + name) << text; }
  std::string saved_, root_;
};

TEST_F(ArtFiles, ArtIsBakedOnceAndSharedByName) {
  Write("dot.json", R"({"size": [32, 16], "pivot": [0.5, 0], "layers": [{"shape": "circle", "radius": 0.5}]})");
  SpriteRef a = LoadSprite("dot");
  SpriteRef b = LoadSprite("dot");
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a->placeholder);
  EXPECT_EQ(a->image->width(), 32);
  // The file gives no pixelsPerUnit, so the scale comes out as the image's width: 32 / 32 = 1.
  EXPECT_EQ(a->pixelsPerUnit, 32);  // one world unit wide
  EXPECT_EQ(a->pivot, (Vec2{0.5f, 0}));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ArtFiles, MissingOrBrokenArtLogsOnceAndGivesAPlaceholder) {
  Write("broken.json", R"({"layers": [{"shape": "blob"}]})");
  Write("garbled.json", "{ not json");
  // One name for each way to fail: no file, valid JSON with an unknown shape, and text that is not
  // JSON.
  for (const char* name : {"nowhere", "broken", "garbled"}) {
    ClearErrorLines();
    SpriteRef s = LoadSprite(name);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->placeholder);
    ASSERT_EQ(ErrorLines().size(), 1u) << name;
    EXPECT_NE(ErrorLines()[0].text.find(name), std::string::npos) << ErrorLines()[0].text;
    LoadSprite(name);
    EXPECT_EQ(ErrorLines().size(), 1u) << "reported again: " << name;
  }
}

TEST_F(ArtFiles, PicturesLoadAndServeAsTheBaseOfArt) {
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(png, nullptr, 0xff2040ff);
  ASSERT_EQ(IMG_SavePNG(png, (root_ + "/art/fixture-stone.png").c_str()), 0);
  SDL_FreeSurface(png);
  SpriteRef rock = LoadSprite("fixture-stone");
  EXPECT_FALSE(rock->placeholder);
  EXPECT_EQ(rock->image->width(), 40);
  EXPECT_EQ(rock->pixelsPerUnit, 100);
  EXPECT_EQ(rock->image->at(3, 3), 0xff2040ffu);
  // Art drawn over the picture, with its own scale.
  Write("fixture-mossy.json", R"({"image": "fixture-stone.png", "pixelsPerUnit": 20, "layers": [{"shape": "circle", "radius": 0.3, "color": "#00ff00"}]})");
  SpriteRef mossy = LoadSprite("fixture-mossy");
  EXPECT_FALSE(mossy->placeholder);
  EXPECT_EQ(mossy->size(), (Vec2{2, 1}));
  EXPECT_EQ(mossy->image->at(20, 10), 0xff00ff00u);
  EXPECT_EQ(mossy->image->at(1, 1), 0xff2040ffu);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ArtFiles, UnusedArtIsReleased) {
  Write("once.json", R"({"layers": [{"shape": "circle"}]})");
  // Clears leftovers of earlier tests first; otherwise the releases below could drop them too and
  // the count could end up under the starting one.
  ReleaseUnusedSprites();
  size_t before = LoadedSpriteCount();
  SpriteRef s = LoadSprite("once");
  EXPECT_EQ(LoadedSpriteCount(), before + 1);
  ReleaseUnusedSprites();
  EXPECT_EQ(LoadedSpriteCount(), before + 1);  // still held here
  s.reset();
  ReleaseUnusedSprites();
  EXPECT_EQ(LoadedSpriteCount(), before);
}

TEST(Art, TheGamesOwnArtBakesCleanly) {
  ClearErrorLines();
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(AssetsRoot() + "/art")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    SpriteRef s = LoadSprite(entry.path().stem().string());
    EXPECT_FALSE(s->placeholder) << entry.path();
  }
  // Without this an empty folder would pass with nothing checked.
  EXPECT_GT(files, 0);
  for (auto& e : ErrorLines()) ADD_FAILURE() << e.text;
}

// A panel's highlight is a stroke drawn last over its rounded box: every pixel the stroke
// lights must already be the panel's own, or the line floats above the panel's edge.
TEST(Art, PanelHighlightsLieOnTheirPanels) {
  for (const char* name : {"gui_panel", "gui_pill", "gui_button", "gui_button_dark", "status_panel", "status_banner"}) {
    std::ifstream in(AssetsRoot() + "/art/" + name + ".json");
    ArtDescription art;
    ASSERT_FALSE(ParseArt(nlohmann::json::parse(in), art)) << name;
    ASSERT_EQ(art.layers.back().shape, ArtShape::Stroke) << name;
    Image panel(art.width, art.height), lit(art.width, art.height);
    // Baked once without its last layer and once with it, so the pixels that differ are the ones
    // the stroke changed.
    BakeArt({art.layers.begin(), art.layers.end() - 1}, panel);
    BakeArt(art.layers, lit);
    float body = 0;  // the alpha of the panel's body, however translucent it is
    for (uint32_t p : panel.pixels()) body = std::max(body, UnpackColor(p).a);
    int strokePixels = 0, floating = 0;
    for (size_t i = 0; i < panel.pixels().size(); ++i) {
      if (panel.pixels()[i] == lit.pixels()[i]) continue;
      ++strokePixels;
      // Measured against the panel's own strongest alpha: for a body of 0.6, a stroke pixel counts
      // as floating where the panel is below 0.54.
      if (UnpackColor(panel.pixels()[i]).a < 0.9f * body) ++floating;
    }
    // A stroke that changed nothing would let the check below pass for no reason.
    EXPECT_GT(strokePixels, 0) << name;
    EXPECT_EQ(floating, 0) << name << ": " << floating << " of the highlight's " << strokePixels << " pixels lie off the panel";
  }
}

}  // namespace
}  // namespace glow::test
