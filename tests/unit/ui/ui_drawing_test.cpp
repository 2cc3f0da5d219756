// The UI drawn over the cameras, and finding elements on the screen for scripted input.
#include <gtest/gtest.h>

#include "engine/ui/scene_locator.h"
#include "ui_fixture.h"

namespace glow::test {
namespace {

using UIDrawing = UITest;

TEST_F(UIDrawing, ImagesAndLabelsDrawOverTheWorld) {
  MakeCamera();
  MakeSprite("World", SolidSprite({1, 0, 0, 1}));
  SceneObject* panel = Element("Panel", {0.5f, 0.5f}, {200, 200});  // 50 x 50 pixels on this screen
  panel->AddComponent<UIImage>()->color = {0, 1, 0, 1};
  world->Step();
  EXPECT_TRUE(Near(Center(), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(Pixel(160 + 30, 90), kBackground));
  // A label's letters show in its colour inside its rectangle and nowhere else.
  SceneObject* text = Element("Text", {0.5f, 0.5f}, {800, 120});
  auto* label = text->AddComponent<UILabel>();
  label->text = "HELLO";
  label->fontSize = 80;  // 20 pixels here
  label->color = {1, 1, 1, 1};
  world->Step();
  int white = 0, strayWhite = 0;
  for (int x = 60; x < 260; ++x)
    for (int y = 75; y < 106; ++y) {
      bool isWhite = Near(Pixel(x, y), {1, 1, 1, 1}, 0.1f);
      bool inside = x > 110 && x < 210;
      (inside ? white : strayWhite) += isWhite ? 1 : 0;
    }
  EXPECT_GT(white, 60);
  EXPECT_EQ(strayWhite, 0);
}

TEST_F(UIDrawing, SlicedImagesKeepTheirCorners) {
  // A 16-pixel picture: a 4-pixel red frame around white, its frame marked as the border.
  auto s = std::make_shared<Sprite>(*SolidSprite({1, 1, 1, 1}));
  s->image = std::make_shared<Image>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) s->image->row(y)[x] = (x < 4 || y < 4 || x >= 12 || y >= 12) ? 0xffff0000u : 0xffffffffu;
  s->border = {4, 4, 4, 4};
  SceneObject* panel = Element("Panel", {0.5f, 0.5f}, {400, 200});  // 100 x 50 pixels
  panel->AddComponent<UIImage>()->sprite = s;
  world->Step();
  // The frame stays 4 canvas units (1 pixel) wide however far the middle stretches.
  EXPECT_TRUE(Near(Pixel(160 - 50, 90), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(Pixel(160 - 47, 90), {1, 1, 1, 1}));
  EXPECT_TRUE(Near(Center(), {1, 1, 1, 1}));
}

TEST_F(UIDrawing, TheLocatorFindsElementsAndWorldObjects) {
  MakeCamera();
  SceneObject* button = Element("Start", {1, 0}, {200, 100});
  button->GetComponent<UIRect>()->pivot = {1, 0};  // bottom-right corner: centre at (1180, 50) on the canvas
  world->Make("Thing")->transform().SetPosition({2, 1, 0});
  world->Make("FarAway")->transform().SetPosition({40, 0, 0});
  SceneLocator locator;
  auto at = locator.ObjectOnScreen("Start");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 295, 1e-3f);
  EXPECT_NEAR(at->y, 12.5f, 1e-3f);
  at = locator.ObjectOnScreen("Canvas/Start");
  ASSERT_TRUE(at);
  at = locator.ObjectOnScreen("Thing");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 160 + 36, 1e-3f);
  EXPECT_NEAR(at->y, 90 + 18, 1e-3f);
  EXPECT_FALSE(locator.ObjectOnScreen("FarAway"));
  EXPECT_FALSE(locator.ObjectOnScreen("Nobody"));
  button->SetActive(false);
  EXPECT_FALSE(locator.ObjectOnScreen("Start"));
}

}  // namespace
}  // namespace glow::test
