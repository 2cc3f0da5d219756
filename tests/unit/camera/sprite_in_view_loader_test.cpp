// A large background streamed in tiles around the camera, with its memory let go.
#include <gtest/gtest.h>

#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/sprite_in_view_loader.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Streams a background of 16 tiles around a moving camera and checks the tile names, which tiles
// are loaded, how many bytes they hold and how they follow the loader. The fixture joins a loader
// to a switched-off template tile; the tests then move the camera or the loader, step the world
// and look at the loader's sprites. Memory is measured against a baseline taken before the first
// step.
TEST(SpriteInViewLoaderNames, TileNumbersArePaddedToTwoDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "bg/sprite_01"}, {8, "bg/sprite_09"}, {9, "bg/sprite_10"}, {15, "bg/sprite_16"}, {99, "bg/sprite_100"}};
  // Indices count from 0 and names from 1, and two digits are a minimum: index 99 becomes 100
  // uncut.
  for (const auto& [index, name] : cases) EXPECT_EQ(SpriteInViewLoader::TileName("bg", index), name);
}

class SpriteInViewLoaderTest : public ::testing::Test {
 protected:
  static constexpr size_t kTileBytes = 256 * 256 * 4;  // the demo nebula's tiles

  SpriteInViewLoaderTest() {
    glow::SceneObject* tile = world.Make("Tile");
    tile->AddComponent<glow::SpriteRenderer>();
    tile->SetActive(false);
    loaderObject = world.Make("Nebula");
    loader = loaderObject->AddComponent<SpriteInViewLoader>();
    loader->spriteTemplate.object = tile;
    loader->resourceFolder = "backgrounds/nebula";  // 4 x 4 tiles ten units wide
  }
  ~SpriteInViewLoaderTest() override { glow::Engine::current()->SetPlaying(true); }
  size_t Loaded() const {
    size_t n = 0;
    // An entry whose tile is empty adds nothing, so this counts tiles and not map entries.
    for (const auto& [index, tile] : loader->sprites) n += static_cast<bool>(tile);
    return n;
  }
  void CameraTo(float x, float y) { world.camera->transform().SetPosition({x, y, -10}); }

  LevelWorld world;
  glow::SceneObject* loaderObject;
  SpriteInViewLoader* loader;
};

TEST_F(SpriteInViewLoaderTest, TilesNearTheCameraComeInAndFarOnesGoWithTheirMemory) {
  // Sprites left over from earlier tests go first; released later, they would pull the byte count
  // below the baseline.
  glow::ReleaseUnusedSprites();
  const size_t before = glow::LoadedSpriteBytes();
  world.StepSeconds(0.05f);
  EXPECT_NEAR(loader->tileSize, 10, 0.001f);
  EXPECT_EQ(loader->vecs.size(), 16u);
  const float size = loader->tileSize;
  // Index 5 is 1 * 4 + 1. Centres start at (-15, 15) and y falls from row to row, so with ten-unit
  // tiles this one lies at (-5, 5).
  EXPECT_LT(Distance(loader->vecs[5], {-15 + size, 15 - size, 8.05f}), 1e-5f) << "row 1, column 1";
  // A corner centre at (15, 15) is about 21.2 away in the plane, its neighbour at (15, 5) about
  // 15.8.
  EXPECT_EQ(Loaded(), 12u) << "the four corners lie farther than 20 from the camera";
  EXPECT_EQ(glow::LoadedSpriteBytes() - before, 12 * kTileBytes);
  // The nearest column of tiles, at x = 15, is now 45 away.
  CameraTo(60, 0);
  world.StepSeconds(0.05f);
  EXPECT_EQ(Loaded(), 0u);
  EXPECT_EQ(glow::LoadedSpriteBytes(), before) << "released at once, not with the next scene";
  CameraTo(12, -12);
  world.StepSeconds(0.05f);
  // From (12, -12) the columns are 27, 17, 7 and 3 away, and so are the rows. Two distances of 17
  // make 24, too far, but 17 with 7 makes 18.4, so 8 tiles qualify.
  EXPECT_EQ(Loaded(), 8u);
  const auto* picture = loader->sprites[15]->GetComponent<glow::SpriteRenderer>()->sprite.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name, "backgrounds/nebula/sprite_16");
}

TEST_F(SpriteInViewLoaderTest, MovingTheLoaderMovesEveryLoadedTileInTheSameStep) {
  world.StepSeconds(0.05f);
  loaderObject->transform().SetPosition({1, 2, 0});
  world.StepSeconds(0.02f);
  // Tile 5 moves with the loader by (1, 2), from about (-5, 5) to (-4, 7).
  EXPECT_LT(Distance(loader->sprites[5]->transform().position(), {1 - 15 + loader->tileSize, 2 + 15 - loader->tileSize, 8.05f}), 1e-5f);
}

TEST_F(SpriteInViewLoaderTest, InAToolTheDesignerSeesEveryTileOnlyInEditMode) {
  glow::Engine::current()->SetPlaying(false);
  loader->editMode = true;
  // So far away, play mode would keep no tile; that 16 are loaded shows that distance does not
  // count while editing.
  CameraTo(200, 0);
  world.Step();
  EXPECT_EQ(Loaded(), 16u) << "never unloaded while editing";
  loader->editMode = false;
  world.Step();
  EXPECT_EQ(Loaded(), 0u);
}

}  // namespace
}  // namespace level_test
