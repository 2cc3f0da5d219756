// Strips laid between two markers: how many middles, how stretched, where, and what a tool
// sees while a designer drags the markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box_volume.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/sprite_brush.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Lays a strip between two markers in a small world and checks how many pieces it gets and how
// they are scaled, placed and turned. The fixture gives the brush a switched-off template and one
// baked picture that serves for the caps and the middles alike. Each test moves the markers with
// Points, steps the world so that the brush reacts, and then reads the pieces back. The tool test
// takes the engine out of play mode, so the destructor puts it back.
class SpriteBrushTest : public ::testing::Test {
 protected:
  // Line lengths are written as multiples of this, so the expected stretch can be read off: 3.2
  // widths shared by 3 middles gives 3.2 / 3.
  static constexpr float kWidth = 1 - 0.0005f;  // a one-unit picture less the overlap

  SpriteBrushTest() {
    glow::ArtDescription art;
    art.width = 100;
    art.height = 20;
    art.pixelsPerUnit = 100;
    piece = glow::BakeSprite("test_brush_piece", art);
    glow::SceneObject* t = world.Make("Piece");
    t->AddComponent<glow::SpriteRenderer>();
    t->AddComponent<glow::BoxVolume>()->size = {1, 0.2f};
    t->SetActive(false);
    glow::SceneObject* o = world.Make("Brush");
    // The markers are children of the brush's own object, so a test that walks its children meets
    // them among the pieces.
    a = world.Make("Start", o);
    b = world.Make("End", o);
    brush = o->AddComponent<SpriteBrush>();
    brush->spriteTemplate.object = t;
    brush->startSprite = brush->endSprite = piece;
    brush->mainSprites = {piece, piece};
    brush->startPoint = a;
    brush->endPoint = b;
  }
  ~SpriteBrushTest() override { world.engine.SetPlaying(true); }
  void Points(glow::Vec3 from, glow::Vec3 to) {
    a->transform().SetPosition(from);
    b->transform().SetPosition(to);
  }
  // The index is not checked here, so callers assert the number of middles first.
  float Scale(size_t i) const { return brush->middles()[i]->transform().localScale().x; }

  LevelWorld world;
  glow::SpriteRef piece;
  glow::SceneObject *a, *b;
  SpriteBrush* brush;
};

TEST_F(SpriteBrushTest, AddsMiddlesUntilNoneIsStretchedFarAndLaysThemAlongTheLine) {
  Points({0, 0, 1}, {3.2f * kWidth, 0, 1});
  world.Step();
  // Three middles stretch to about 1.07 each, where two would need 1.6.
  ASSERT_EQ(brush->middles().size(), 3u);
  EXPECT_NEAR(Scale(0), 3.2f / 3, 1e-4f);
  EXPECT_EQ(Scale(0), Scale(2));
  const float L = 3.2f * kWidth;
  // A middle is centred in its share of the line: the second of three sits at 1.5 / 3, which is
  // half way.
  EXPECT_NEAR(brush->middles()[1]->transform().position().x, L * 1.5f / 3, 1e-4f);
  EXPECT_NEAR(brush->middles()[2]->transform().position().z, 1.02f, 1e-5f) << "each a little farther back";
  // The pieces' volumes, stretched with them, cover the line end to end.
  float lo = 1e9f, hi = -1e9f;
  for (const auto& m : brush->middles()) {
    const glow::Bounds2D box = m->GetComponent<glow::BoxVolume>()->bounds();
    lo = std::min(lo, box.min.x);
    hi = std::max(hi, box.max.x);
  }
  // A box is about 1.0667 long but its share of the line about 1.0661, so the ends stick out by
  // roughly 0.0003, well within the tolerance.
  EXPECT_NEAR(lo, 0, 0.01f);
  EXPECT_NEAR(hi, L, 0.01f);
}

TEST_F(SpriteBrushTest, CapsSitOnTheMarkersTurnedAlongTheLine) {
  Points({1, 1, 0}, {1, 4, 0});
  world.Step();
  // The pieces in the order they were made: start cap, first middle, end cap, added middles.
  std::vector<glow::SceneObject*> caps;
  for (glow::Transform* c : brush->transform().children()) {
    glow::SceneObject* o = c->object();
    // A cap is whatever child is neither a marker nor a middle; the order of the children then
    // tells the start cap from the end cap.
    const bool middle = std::any_of(brush->middles().begin(), brush->middles().end(), [o](const auto& m) { return m.get() == o; });
    if (o != a && o != b && !middle) caps.push_back(o);
  }
  ASSERT_EQ(caps.size(), 2u);
  // The caps lie a little in front of the markers, the start cap by 0.02 and the end cap by 0.01,
  // while the middles step backwards.
  EXPECT_LT(Distance(caps[0]->transform().position(), {1, 1, -0.02f}), 1e-5f);
  EXPECT_LT(Distance(caps[1]->transform().position(), {1, 4, -0.01f}), 1e-5f);
  EXPECT_NEAR(caps[0]->transform().angle(), 90, 1e-3f);
  EXPECT_NEAR(brush->middles()[0]->transform().angle(), 90, 1e-3f);
}

TEST_F(SpriteBrushTest, InAToolTheStripFollowsTheMarkersAndGoesWhenEditingStops) {
  world.engine.SetPlaying(false);
  brush->editMode = true;
  // 2.4 widths make two middles at 1.2 each; after the line is halved, one middle at 1.2 is
  // enough.
  Points({0, 0, 0}, {2.4f * kWidth, 0, 0});
  world.Step();
  ASSERT_EQ(brush->middles().size(), 2u);
  Points({0, 0, 0}, {1.2f * kWidth, 0, 0});
  world.Step();
  ASSERT_EQ(brush->middles().size(), 1u) << "one run drops the extra middle";
  EXPECT_NEAR(Scale(0), 1.2f, 1e-4f);
  brush->editMode = false;
  world.Step();
  EXPECT_TRUE(brush->middles().empty());

  brush->editMode = true;
  world.Step();
  // This child was not made by the brush, so the test shows that a forced delete clears more than
  // the strip.
  world.Make("Leftover", brush->object());
  brush->forceDelete = true;
  world.Step(2);
  // The request resets itself and switches editing off, so the strip is not laid again.
  EXPECT_FALSE(brush->forceDelete);
  EXPECT_FALSE(brush->editMode);
  std::vector<std::string> left;
  for (glow::Transform* c : brush->transform().children()) left.push_back(c->object()->name());
  EXPECT_EQ(left, (std::vector<std::string>{"Start", "End"})) << "only the markers stay";
}

}  // namespace
}  // namespace level_test
