// A small scene drawn headless, checked at known pixels.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/post_pass.h"
#include "render_fixture.h"

namespace glow::test {
namespace {

// Builds a small scene in each test, steps the world to draw a frame and compares single pixels
// with the colours worked out by hand. The picture is 320 x 180 and the default view 10 units
// high, so one world unit is 18 pixels, the origin lands on (160, 90) and y goes up. Most probe
// positions follow from that scale. Changes to renderers, materials or cameras are followed by
// another step before pixels are read again.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

using Drawing = RenderTest;

TEST_F(Drawing, ARedSpriteAtTheCentreIsRedThereAndNowhereElse) {
  MakeCamera();
  MakeSprite("Red", SolidSprite(kRed));  // one unit: 18 pixels around the centre
  world->Step();
  EXPECT_TRUE(Near(Center(), kRed));
  // The half width is 9 pixels, so 8 away is still red and 11 away is background.
  EXPECT_TRUE(Near(Pixel(160 + 8, 90 - 8), kRed));
  EXPECT_TRUE(Near(Pixel(160 + 11, 90), kBackground));
  EXPECT_TRUE(Near(Pixel(5, 5), kBackground));
}

TEST_F(Drawing, ColourPivotScaleAndTurnPlaceTheSprite) {
  MakeCamera();
  SpriteRenderer* r = MakeSprite("S", SolidSprite({1, 1, 1, 1}), {2, 0, 0});
  r->color = kGreen;
  r->object()->transform().SetLocalScale({2, 1, 1});  // 36 x 18 pixels around (196, 90)
  world->Step();
  // Half extents are 18 by 9: 16 across is inside, 12 up is outside. The quarter turn swaps them,
  // and the probes below with them.
  EXPECT_TRUE(Near(Pixel(196 + 16, 90), kGreen));
  EXPECT_TRUE(Near(Pixel(196, 90 + 12), kBackground));
  r->object()->transform().SetAngle(90);  // now 18 wide, 36 high
  world->Step();
  EXPECT_TRUE(Near(Pixel(196, 90 + 16), kGreen));
  EXPECT_TRUE(Near(Pixel(196 + 16, 90), kBackground));
}

// Four reasons not to draw, each at its own spot: a disabled renderer, an inactive object, a
// colour with alpha 0 and a null sprite. Two units are 36 pixels, hence 196, 124 and 126 below.
TEST_F(Drawing, HiddenRenderersDrawNothing) {
  MakeCamera();
  SpriteRenderer* disabled = MakeSprite("Disabled", SolidSprite(kRed));
  disabled->SetEnabled(false);
  SpriteRenderer* inactive = MakeSprite("Inactive", SolidSprite(kRed), {2, 0, 0});
  inactive->object()->SetActive(false);
  SpriteRenderer* clear = MakeSprite("Clear", SolidSprite(kRed), {-2, 0, 0});
  clear->color = kRed.WithAlpha(0);
  MakeSprite("Empty", nullptr, {0, 2, 0});
  world->Step();
  for (auto [x, y] : {std::pair{160, 90}, {196, 90}, {124, 90}, {160, 126}}) EXPECT_TRUE(Near(Pixel(x, y), kBackground));
  disabled->SetEnabled(true);
  world->Step();
  EXPECT_TRUE(Near(Center(), kRed));
}

TEST_F(Drawing, AdditiveGlowBrightensAndMultiplyDarkens) {
  MakeCamera()->backgroundColor = {0.3f, 0.3f, 0.3f, 1};
  SpriteRenderer* glow = MakeSprite("Glow", SolidSprite({0.4f, 0.3f, 0.1f, 1}), {-2, 0, 0});
  glow->sharedMaterial = LoadMaterial("Additive");
  SpriteRenderer* shade = MakeSprite("Shade", SolidSprite({0.5f, 0.5f, 0.5f, 1}), {2, 0, 0});
  shade->sharedMaterial = LoadMaterial("Multiply");
  world->Step();
  // Additive sums the channels, 0.3 + 0.4, 0.3 + 0.3 and 0.3 + 0.1; Multiply scales them, 0.3 x
  // 0.5 = 0.15.
  EXPECT_TRUE(Near(Pixel(124, 90), {0.7f, 0.6f, 0.4f, 1}));
  EXPECT_TRUE(Near(Pixel(196, 90), {0.15f, 0.15f, 0.15f, 1}));
}

TEST_F(Drawing, AMaterialsColourTintsEveryRendererSharingIt) {
  MakeCamera();
  MaterialRef shared = MakeMaterial(Effect::Sprite, "tinted");
  SpriteRenderer* a = MakeSprite("A", SolidSprite({1, 1, 1, 1}), {-2, 0, 0});
  SpriteRenderer* b = MakeSprite("B", SolidSprite({1, 1, 1, 1}), {2, 0, 0});
  a->sharedMaterial = b->sharedMaterial = shared;
  shared->SetColor(kBlue);
  world->Step();
  EXPECT_TRUE(Near(Pixel(124, 90), kBlue));
  EXPECT_TRUE(Near(Pixel(196, 90), kBlue));
  // A renderer's own copy changes only that renderer.
  a->material()->SetColor(kGreen);
  world->Step();
  EXPECT_TRUE(Near(Pixel(124, 90), kGreen));
  EXPECT_TRUE(Near(Pixel(196, 90), kBlue));
  // Had material() handed out the shared material instead of a copy, both this colour and the B
  // sprite would have turned green.
  EXPECT_EQ(shared->color(), kBlue);
}

TEST_F(Drawing, FlipMirrorsThePicture) {
  MakeCamera();
  SpriteRenderer* r = MakeSprite("Split", SplitSprite(kRed, kBlue));
  world->Step();
  // The sprite is 18 pixels wide, so 5 either side of the middle falls well within each half.
  EXPECT_TRUE(Near(Pixel(160 - 5, 90), kRed));
  EXPECT_TRUE(Near(Pixel(160 + 5, 90), kBlue));
  r->flipX = true;
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 - 5, 90), kBlue));
  EXPECT_TRUE(Near(Pixel(160 + 5, 90), kRed));
}

TEST_F(Drawing, MeshesDrawTheirVertexColoursAndFollowChanges) {
  MakeCamera();
  auto* r = world->Make("Mesh")->AddComponent<MeshRenderer>();
  r->mesh.SetVertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
  r->mesh.SetColors({kGreen, kGreen, kGreen, kGreen});
  ASSERT_TRUE(r->mesh.SetTriangles({0, 1, 2}));  // the lower-right half only
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 + 20, 90 - 20), kGreen));
  EXPECT_TRUE(Near(Pixel(160 - 20, 90 + 20), kBackground));
  // Corners run anticlockwise from the lower left, so 0, 2, 3 adds the half above the diagonal
  // that the first triangle left out.
  r->mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 - 20, 90 + 20), kGreen));
}

TEST_F(Drawing, TextureOffsetScrollsARepeatingPicture) {
  MakeCamera();
  auto* r = world->Make("Scroll")->AddComponent<MeshRenderer>();
  r->texture = SplitSprite(kRed, kBlue);
  r->mesh.SetVertices({{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}});
  // The quad is 72 pixels wide, so u is 0.25 and 0.75 at the probes 18 pixels left and right, one
  // in each colour.
  r->mesh.SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  r->mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 - 18, 90), kRed));
  EXPECT_TRUE(Near(Pixel(160 + 18, 90), kBlue));
  // Half a picture along: the halves swap, the part pushed out comes round again.
  r->material()->SetTextureOffset("_MainTex", {0.5f, 0});
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 - 18, 90), kBlue));
  EXPECT_TRUE(Near(Pixel(160 + 18, 90), kRed));
  // Near the left edge u is about 0.03, and with the offset about 0.53, just into the blue half.
  EXPECT_TRUE(Near(Pixel(160 - 34, 90), kBlue));
}

TEST_F(Drawing, EachCameraDrawsOnlyItsViewportBand) {
  Camera* band = MakeCamera();
  band->rect = {0, 0.25f, 1, 0.5f};  // rows 45 to 135
  band->backgroundColor = kBlue;
  world->Step();
  EXPECT_TRUE(Near(Pixel(160, 90), kBlue));
  EXPECT_TRUE(Near(Pixel(160, 20), {0, 0, 0, 1}));
  EXPECT_TRUE(Near(Pixel(160, 160), {0, 0, 0, 1}));
  // A second camera above it without clearing adds its sprites over the first one's picture.
  Camera* over = MakeCamera("Over");
  over->object()->SetTag("Untagged");
  over->depth = 1;
  // Clearing here would wipe the first camera's blue, which the last check looks for.
  over->clearBackground = false;
  over->cullingMask = 1 << 5;
  SpriteRenderer* s = MakeSprite("OnlyOver", SolidSprite(kRed), {3, 0, 0});
  s->object()->SetLayer(5);
  world->Step();
  // The second camera fills the screen at 18 pixels a unit, so x 3 lands 54 to the right. The band
  // shows the same 10 units in 90 pixels, 9 a unit, and would put the sprite only 27 to the right.
  EXPECT_TRUE(Near(Pixel(160 + 54, 90), kRed));
  EXPECT_TRUE(Near(Pixel(160, 90), kBlue));
}

TEST_F(Drawing, VignettePassDarkensTheEdgesNotTheCentre) {
  Camera* cam = MakeCamera();
  cam->backgroundColor = {0.8f, 0.8f, 0.8f, 1};
  auto* pass = cam->object()->AddComponent<PostPass>();
  pass->material = MakeMaterial(Effect::Vignette);
  world->Step();
  EXPECT_TRUE(Near(Center(), cam->backgroundColor, 4.0f / 255));
  EXPECT_LT(Brightness(Pixel(2, 2)), 0.5f * Brightness(cam->backgroundColor));
  EXPECT_LT(Brightness(Pixel(2, 90)), Brightness(Pixel(80, 90)));
  // Power 0 is no vignette at all.
  pass->material->SetFloat("_VignettePower", 0);
  world->Step();
  EXPECT_TRUE(Near(Pixel(2, 2), cam->backgroundColor));
}

TEST_F(Drawing, FogOverlayClearsItsIrisAndFollowsItsParameters) {
  Camera* cam = MakeCamera();
  cam->backgroundColor = {0.8f, 0.8f, 0.8f, 1};
  auto* fog = world->Make("Fog")->AddComponent<SpriteRenderer>();
  fog->sprite = SolidSprite({1, 1, 1, 1});
  fog->object()->transform().SetLocalScale({18, 10, 1});  // covers the view
  fog->sharedMaterial = MakeMaterial(Effect::Fog);
  fog->sharedMaterial->SetFloat("_FogIris", 0.3f);
  fog->sharedMaterial->SetFloat("_FogRadius", 0.2f);
  world->Step();
  EXPECT_TRUE(Near(Center(), cam->backgroundColor, 4.0f / 255));
  EXPECT_LT(Brightness(Pixel(160, 170)), 0.1f);  // past the iris: the fog's own dark colour
  // A wider iris clears the top too; ambient light keeps some of the picture everywhere.
  fog->sharedMaterial->SetFloat("_FogIris", 1.2f);
  world->Step();
  EXPECT_TRUE(Near(Pixel(160, 170), cam->backgroundColor, 4.0f / 255));
  // The iris is small again, so the brightness found in the far corner has to come from the
  // ambient setting.
  fog->sharedMaterial->SetFloat("_FogIris", 0.3f);
  fog->sharedMaterial->SetFloat("_FogAmbient", 0.5f);
  world->Step();
  EXPECT_GT(Brightness(Pixel(5, 170)), 0.3f * Brightness(cam->backgroundColor));
}

TEST_F(Drawing, FogOfWarClearsAroundThePlayersPosition) {
  Camera* cam = MakeCamera();
  cam->backgroundColor = {0.8f, 0.8f, 0.8f, 1};
  auto* fog = world->Make("Fog")->AddComponent<SpriteRenderer>();
  fog->sprite = SolidSprite({1, 1, 1, 1});
  fog->object()->transform().SetLocalScale({18, 10, 1});
  fog->sharedMaterial = MakeMaterial(Effect::FogOfWar);
  // material() gives the renderer its own copy, and both calls must reach the same copy for
  // position and radius to count together.
  fog->material()->SetVector("_Player_Pos", {4, 2, 0, 0});
  fog->material()->SetFloat("_Radius", 1.5f);
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 + 72, 90 + 36), cam->backgroundColor, 4.0f / 255));
  // The player at (4, 2) is 72 pixels right and 36 up from here, about 4.5 units away, so the
  // centre is well outside the radius of 1.5.
  EXPECT_LT(Brightness(Center()), 0.1f);
}

}  // namespace
}  // namespace glow::test
