// Laying out UI elements: canvas scaling, anchors, pivots and the transform on top.
#include <gtest/gtest.h>

#include "engine/ui/ui_layout.h"
#include "ui_fixture.h"

namespace glow::test {
namespace {

// Checks how canvas units become screen pixels and where LayoutUI puts elements. The first test
// calls scaleFactor directly; the others build a scene with the fixture, run LayoutUI for a 1280 x
// 720 screen and examine the nodes it returns. Expected rectangles have y growing upwards, so an
// anchor of (0, 1) is the top-left corner. A test that changes the scene lays it out again before
// looking at the result.
TEST(CanvasScale, FitsTheReferenceLayoutToAnyScreen) {
  struct Case {
    Vec2 screen;
    float match, scale;
  };
  // Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean. On 2560 x 720
  // the ratios are 2 and 1, giving sqrt(2) = 1.41421; on 720 x 1280 they are 0.5625 and 1.7778,
  // which cancel to 1.
  const Case cases[] = {
      {{1280, 720}, 0.5f, 1},    {{2560, 1440}, 0.5f, 2},   {{1920, 1080}, 0.0f, 1.5f},
      {{640, 720}, 0.0f, 0.5f},  {{640, 720}, 1.0f, 1},     {{720, 1280}, 0.5f, 1},
      {{2560, 720}, 0.5f, 1.41421f},
  };
  Canvas c;
  c.referenceResolution = {1280, 720};
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scaleFactor(k.screen), k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y << " match " << k.match;
  }
}

using Layout = UITest;

// Where an unturned element lands on a 1280 x 720 screen (canvas units are pixels there).
Rect RectOf(Scene& scene, const SceneObject* o) {
  for (const UINode& n : LayoutUI(scene, {1280, 720}))
    if (n.object == o) {
      // Two opposite corners are enough while the element is unturned; after a rotation their
      // difference would no longer be its width and height.
      Vec2 a = n.ScreenPoint({n.rect.x, n.rect.y}), b = n.ScreenPoint({n.rect.xMax(), n.rect.yMax()});
      return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
  // An object with no node yields a default Rect, so the caller's comparison decides the outcome.
  return {};
}

TEST_F(Layout, AnchorsPivotsAndSizesPlaceElementsInTheirParent) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  // Size is added to the span between the anchors, and the pivot lands at the anchor plus
  // position. For the bottom-right case the pivot is at x = 1280 - 60 = 1220, and half of 100 to
  // its left gives 1170. For the stretched case 1280 - 20 = 1260, leaving 10 on either side.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"top-left corner, inset", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 660, 100, 50}},
      {"bottom-right, pivot centred", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-60, 40}, {100, 50}, {1170, 15, 100, 50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
      {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
      {"the right third", {0.667f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {853.76f, 0, 426.24f, 720}},
  };
  SceneObject* o = Element("E", {0.5f, 0.5f}, {0, 0});
  auto* r = o->GetComponent<UIRect>();
  // One element serves all the cases, so each must set all five fields or it would inherit values
  // from the case before.
  for (const Case& c : cases) {
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->position = c.position;
    r->size = c.size;
    Rect got = RectOf(world->scene(), o);
    EXPECT_NEAR(got.x, c.expected.x, 0.05f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 0.05f) << c.what;
    EXPECT_NEAR(got.width, c.expected.width, 0.05f) << c.what;
    EXPECT_NEAR(got.height, c.expected.height, 0.05f) << c.what;
  }
}

TEST_F(Layout, ChildrenFollowTheirParentAndTheTransformMovesScalesAndTurns) {
  SceneObject* panel = Element("Panel", {0, 0}, {400, 200});
  panel->GetComponent<UIRect>()->pivot = {0, 0};
  SceneObject* child = Element("Child", {1, 1}, {40, 20}, panel);
  child->GetComponent<UIRect>()->pivot = {0.5f, 0.5f};  // centred on the panel's top-right corner
  // The child's centre sits at (400, 200); taking off half its size, 20 and 10, gives (380, 190).
  EXPECT_EQ(RectOf(world->scene(), child), (Rect{380, 190, 40, 20}));
  panel->transform().SetLocalPosition({100, 50, 0});  // canvas units, like the rect's own position
  EXPECT_EQ(RectOf(world->scene(), child), (Rect{480, 240, 40, 20}));
  // Scaled about the panel's pivot (its bottom-left corner): the child moves out and grows.
  panel->transform().SetLocalScale({2, 2, 1});
  std::vector<UINode> nodes = LayoutUI(world->scene(), {1280, 720});
  // The child follows its parent in the list, so it is last. This reference points into nodes and
  // must not be used once nodes is assigned again below.
  const UINode& c = nodes.back();
  ASSERT_EQ(c.object, child);
  // The child's centre is (400, 200) from the panel's pivot, doubled to (800, 400) and moved by
  // the panel's (100, 50).
  EXPECT_NEAR(c.screenCenter().x, 100 + 800, 1e-3f);
  EXPECT_NEAR(c.screenCenter().y, 50 + 400, 1e-3f);
  EXPECT_NEAR(c.scale(), 2, 1e-5f);
  // Half the width, 20, doubles to 40, so the right edge falls between these two probes.
  EXPECT_TRUE(c.Contains({900 + 39, 450}));
  EXPECT_FALSE(c.Contains({900 + 41, 450}));
  // Turned a quarter about its own centre, a wide element hits tall.
  child->transform().SetAngle(90);
  nodes = LayoutUI(world->scene(), {1280, 720});
  // The half-width of 40 now runs along y and the half-height of 20 along x, so the same 39-pixel
  // offset hits upwards and misses sideways.
  EXPECT_TRUE(nodes.back().Contains({900, 450 + 39}));
  EXPECT_FALSE(nodes.back().Contains({900 + 39, 450}));
}

TEST_F(Layout, HiddenObjectsAndCanvasesAreLeftOut) {
  SceneObject* shown = Element("Shown", {0.5f, 0.5f}, {10, 10});
  SceneObject* hidden = Element("Hidden", {0.5f, 0.5f}, {10, 10});
  // This element is never switched off itself; it has to disappear because its parent is.
  Element("UnderHidden", {0.5f, 0.5f}, {10, 10}, hidden);
  hidden->SetActive(false);
  auto names = [&] {
    std::vector<std::string> out;
    for (const UINode& n : LayoutUI(world->scene(), {1280, 720})) out.push_back(n.object->name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Shown"}));
  // Only the component is disabled here, yet the canvas's own node must go along with its
  // elements.
  canvas->SetEnabled(false);
  EXPECT_TRUE(names().empty());
  (void)shown;
}

TEST_F(Layout, CanvasesDrawInSortingOrder) {
  // Creation order is Canvas, Top, Bottom, so the expected list can't come from creation order by
  // accident.
  Canvas* top = world->Make("Top")->AddComponent<Canvas>();
  top->sortingOrder = 5;
  Canvas* bottom = world->Make("Bottom")->AddComponent<Canvas>();
  bottom->sortingOrder = -5;
  std::vector<std::string> names;
  for (const UINode& n : LayoutUI(world->scene(), {1280, 720}))
    if (n.object->GetComponent<Canvas>()) names.push_back(n.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Bottom", "Canvas", "Top"}));
}

}  // namespace
}  // namespace glow::test
