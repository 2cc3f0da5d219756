// Drawing order: sorting layer, then order in the layer, then depth (far first).
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace glow::test {
namespace {

// The three sort keys of one sprite, strongest first. A smaller z is nearer to the camera.
struct Placement {
  const char* layer;
  int order;
  float z;
};

struct SortCase {
  const char* what;
  Placement red, blue;
  bool redOnTop;
};

using Sorting = RenderTest;

TEST_F(Sorting, LayerThenOrderThenDepthDecideWhatIsOnTop) {
  // Where two keys disagree, the weaker one favours the loser. In the first case blue has order 10
  // against -5 and still ends up below, because its layer comes earlier.
  const SortCase cases[] = {
      {"a later layer wins over order", {"Foreground", -5, 0}, {"Default", 10, 0}, true},
      {"an earlier layer loses despite depth", {"Background", 0, -5}, {"Default", 0, 5}, false},
      {"in one layer, the higher order wins", {"Default", 2, 0}, {"Default", 1, 0}, true},
      {"order beats depth", {"Default", 0, -3}, {"Default", 1, 3}, false},
      {"same layer and order: the nearer wins", {"Default", 0, -1}, {"Default", 0, 1}, true},
      {"same layer and order: the farther loses", {"Default", 0, 4}, {"Default", 0, 2}, false},
  };
  MakeCamera();
  SpriteRenderer* red = MakeSprite("Red", SolidSprite({1, 0, 0, 1}));
  SpriteRenderer* blue = MakeSprite("Blue", SolidSprite({0, 0, 1, 1}));
  // The same two sprites are moved from case to case, so a drawing order kept from the previous
  // frame would show up as a failure.
  auto place = [](SpriteRenderer* r, const Placement& p) {
    r->sortingLayer.index = SortingLayer::IndexOf(p.layer);
    r->sortingOrder = p.order;
    r->object()->transform().SetPosition({0, 0, p.z});
  };
  for (const SortCase& c : cases) {
    place(red, c.red);
    place(blue, c.blue);
    world->Step();
    EXPECT_TRUE(Near(Center(), c.redOnTop ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1})) << c.what;
  }
}

TEST_F(Sorting, EqualsKeepTheOrderTheyWereMadeIn) {
  MakeCamera();
  MakeSprite("First", SolidSprite({1, 0, 0, 1}));
  SpriteRenderer* second = MakeSprite("Second", SolidSprite({0, 1, 0, 1}));
  // The first pass checks the order of creation; the later two check it again after the second
  // sprite was switched off and on.
  for (int i = 0; i < 3; ++i) {
    world->Step();
    EXPECT_TRUE(Near(Center(), {0, 1, 0, 1}));
    // Switching off and on again must not shuffle them.
    second->SetEnabled(false);
    second->SetEnabled(true);
  }
}

}  // namespace
}  // namespace glow::test
