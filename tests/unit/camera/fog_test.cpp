// Fog areas cleared where the creature passes, and the fog material that follows it.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/camera/fog.h"
#include "game/camera/fog_of_war.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Builds fog areas from two corner objects and a tile template, then checks which copies stay
// active as a tagged player stands near them or moves away. A Fog lays its tiles in the first step
// and looks for the player only at intervals, so the tests step once before reading sprites and
// then wait out the interval.
class FogTest : public ::testing::Test {
 protected:
  FogTest() {
    player = world.Make("Player");
    player->SetTag("Player");
    tile = world.Make("Tile");
    // The template stays inactive, while the copies made from it must come out active.
    tile->SetActive(false);
  }
  Fog* MakeFog(glow::Vec3 start, glow::Vec3 end) {
    glow::SceneObject* o = world.Make("Fog");
    glow::SceneObject* a = world.Make("Start", o);
    a->transform().SetPosition(start);
    glow::SceneObject* b = world.Make("End", o);
    b->transform().SetPosition(end);
    auto* fog = o->AddComponent<Fog>();
    fog->sprite.object = tile;
    fog->start = a;
    fog->end = b;
    return fog;
  }
  LevelWorld world;
  glow::SceneObject* player;
  glow::SceneObject* tile;
};

TEST_F(FogTest, CoversItsAreaColumnByColumnAndNothingWhenTheCornersAreSwapped) {
  Fog* fog = MakeFog({0, 3, 4}, {3, 0, 0});
  Fog* backwards = MakeFog({3, 0, 0}, {0, 3, 0});
  world.Step();
  // 3 units at a spacing of 0.75 give 4 columns and 4 rows; the far edges at x 3 and y 0 get no
  // tiles of their own. The depth is the 4 of the start corner, not the 0 of the end.
  ASSERT_EQ(fog->sprites.size(), 16u) << "tiles every 0.75 of the tile's scale";
  EXPECT_EQ(fog->sprites[0]->transform().position(), (glow::Vec3{0, 3, 4}));
  EXPECT_EQ(fog->sprites[1]->transform().position(), (glow::Vec3{0, 2.25f, 4})) << "top to bottom first";
  EXPECT_EQ(fog->sprites[4]->transform().position(), (glow::Vec3{0.75f, 3, 4}));
  EXPECT_TRUE(fog->sprites[0]->activeSelf());
  EXPECT_EQ(fog->sprites[0]->transform().parent(), &fog->transform());
  EXPECT_TRUE(backwards->sprites.empty());
}

TEST_F(FogTest, ATileWithinReachOfTheCreatureClearsForGoodAtTheNextLook) {
  // An area of 0.4 by 0.5 is smaller than one spacing, so it holds a single tile at its start
  // corner, 1.1 from the player at the origin.
  Fog* near = MakeFog({1.1f, 0, 0}, {1.5f, -0.5f, 0});
  // One thousandth farther out than the other tile, which pins the reach from both sides.
  Fog* far = MakeFog({-1.101f, 0, 0}, {-0.7f, -0.5f, 0});
  world.Step();
  ASSERT_EQ(near->sprites.size(), 1u);
  ASSERT_EQ(far->sprites.size(), 1u);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(near->sprites[0]->activeSelf()) << "looked at every 0.4 s";
  world.StepSeconds(0.2f);
  EXPECT_FALSE(near->sprites[0]->activeSelf()) << "exactly 1.1 tile scales away";
  EXPECT_TRUE(far->sprites[0]->activeSelf());
  player->transform().SetPosition({30, 0, 0});
  world.StepSeconds(1);
  EXPECT_FALSE(near->sprites[0]->activeSelf()) << "cleared for good";
}

TEST(FogOfWarTest, TheMaterialFollowsTheCreature) {
  LevelWorld world;
  glow::SceneObject* player = world.Make("Player");
  player->SetTag("Player");
  auto* sheet = world.Make("Sheet")->AddComponent<glow::SpriteRenderer>();
  sheet->sharedMaterial = glow::MakeMaterial(glow::Effect::FogOfWar);
  auto* fow = sheet->object()->AddComponent<FogOfWar>();
  fow->render = sheet;
  world.Step();
  // The move comes after the first step, so the material has to be updated again and not just once
  // at the start.
  player->transform().SetPosition({3, -2, 1});
  world.StepSeconds(0.05f);
  EXPECT_EQ(sheet->material()->GetVector("_Player_Pos"), (glow::Vec4{3, -2, 1, 0}));
}

}  // namespace
}  // namespace level_test
