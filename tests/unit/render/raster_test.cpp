// Our own raster for software screens: which pixels a triangle covers, clipping, and that it
// draws what SDL's own renderer draws.
#include <gtest/gtest.h>

#include "engine/physics/circle_volume.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/raster.h"
#include "render_fixture.h"

namespace glow::test {
namespace {

SDL_Vertex V(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

uint32_t At(Raster& r, int x, int y) { return r.frame().row(y)[x] & 0xffffff; }

TEST(Raster, SharedEdgesAreDrawnOnceAndPixelCentresDecide) {
  Raster r;
  r.Resize(16, 16);
  r.Fill(0, 0, 16, 16, 0xff000000u);
  // A half-transparent square split along its diagonal, drawn as two separate triangles so
  // that it is not taken for a rectangle: a diagonal blended twice would show.
  const SDL_Color half{255, 255, 255, 128};
  const SDL_Vertex v[] = {V(2, 2, half), V(10, 2, half), V(10, 10, half), V(2, 10, half)};
  const int tris[] = {0, 1, 2, 2, 3, 0};
  r.Draw(nullptr, Blend::Alpha, v, tris, 3);
  r.Draw(nullptr, Blend::Alpha, v, tris + 3, 3);
  for (int y = 2; y < 10; ++y)
    for (int x = 2; x < 10; ++x) EXPECT_EQ(At(r, x, y), 0x808080u) << x << "," << y;
  // Exactly the pixels whose centres are inside: columns and rows 2 to 9.
  EXPECT_EQ(At(r, 1, 5), 0u);
  EXPECT_EQ(At(r, 10, 5), 0u);
  EXPECT_EQ(At(r, 5, 10), 0u);
  // A triangle between pixel centres covers nothing.
  r.Fill(0, 0, 16, 16, 0xff000000u);
  const SDL_Vertex thin[] = {V(3.6f, 3.6f), V(4.4f, 3.6f), V(4, 4.4f)};
  const int one[] = {0, 1, 2};
  r.Draw(nullptr, Blend::Alpha, thin, one, 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(r, x, y), 0u);
}

TEST(Raster, DrawingStaysInsideTheClip) {
  Raster r;
  r.Resize(16, 16);
  r.Fill(0, 0, 16, 16, 0xff000000u);
  r.SetClip(4, 4, 8, 12);
  const SDL_Vertex v[] = {V(0, 0), V(16, 0), V(16, 16), V(0, 16)};
  const int quad[] = {0, 1, 2, 0, 2, 3};
  r.Draw(nullptr, Blend::Alpha, v, quad, 6);
  const SDL_Vertex turned[] = {V(8, -4), V(20, 8), V(8, 20), V(-4, 8)};
  r.Draw(nullptr, Blend::Add, turned, quad, 6);
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool inside = x >= 4 && x < 8 && y >= 4 && y < 12;
      if (!inside) {
        EXPECT_EQ(At(r, x, y), 0u) << x << "," << y;
      }
      lit += At(r, x, y) == 0xffffffu;
    }
  EXPECT_EQ(lit, 32);
}

// The same scene through SDL's software renderer and through our raster.
class BothWays : public RenderTest {
 protected:
  void Build() {
    Camera* cam = MakeCamera();
    cam->backgroundColor = {0.2f, 0.25f, 0.3f, 1};
    SpriteRenderer* a = MakeSprite("Split", SplitSprite({1, 0, 0, 1}, {0, 0, 1, 1}), {-3, 0, 0});
    a->flipX = true;
    a->object()->transform().SetLocalScale({2, 2, 1});
    SpriteRenderer* b = MakeSprite("Turned", SolidSprite({0, 1, 0, 1}), {0, 0, 0});
    b->object()->transform().SetAngle(30);
    b->object()->transform().SetLocalScale({2, 2, 1});
    b->color = {1, 1, 1, 0.5f};
    SpriteRenderer* c = MakeSprite("Glow", SolidSprite({0.5f, 0.4f, 0.2f, 1}), {3, 0, 0});
    c->sharedMaterial = LoadMaterial("Additive");
    c->object()->transform().SetLocalScale({2, 2, 1});
    auto* m = world->Make("Mesh")->AddComponent<MeshRenderer>();
    m->mesh.SetVertices({{-6, -4, 0}, {6, -4, 0}, {0, -2, 0}});
    m->mesh.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    m->mesh.SetTriangles({0, 1, 2});
  }
  std::vector<Color> Sample() {
    std::vector<Color> out;
    for (int y = 10; y < kHeight; y += 23)
      for (int x = 7; x < kWidth; x += 19) out.push_back(Pixel(x, y));
    return out;
  }
};

TEST_F(BothWays, OurRasterDrawsWhatSdlDraws) {
  Build();
  world->Step();
  std::vector<Color> ours = Sample();
  // The same world, drawn by SDL.
  world.reset();
  world = std::make_unique<TestWorld>();
  world->engine.AddSystem(std::make_unique<RenderSystem>(platform.renderer(), true));
  Build();
  world->Step();
  std::vector<Color> sdl = Sample();
  ASSERT_EQ(ours.size(), sdl.size());
  int differ = 0;
  for (size_t i = 0; i < ours.size(); ++i) differ += Near(ours[i], sdl[i], 6.0f / 255) ? 0 : 1;
  // A sample can sit exactly on an edge, where the two may round to different sides.
  EXPECT_LE(differ, 3) << "of " << ours.size();
}

using Overlay = RenderTest;

TEST_F(Overlay, PhysicsVolumesAreOutlinedWhenTheOverlayIsOn) {
  auto* physics = static_cast<PhysicsSystem*>(&world->engine.AddSystem(std::make_unique<PhysicsSystem>(false)));
  MakeCamera()->backgroundColor = {0, 0, 0, 1};
  world->Make("Ball")->AddComponent<CircleVolume>()->radius = 2;  // 36 pixels round the centre
  world->Step();
  EXPECT_TRUE(Near(Pixel(160 + 36, 90), {0, 0, 0, 1}));
  physics->SetDebugDraw(true);
  world->Step();
  EXPECT_GT(Brightness(Pixel(160 + 36, 90)), 0.5f);  // on the rim
  EXPECT_GT(Brightness(Pixel(160, 90 + 36)), 0.5f);
  EXPECT_TRUE(Near(Pixel(160 + 10, 90 + 10), {0, 0, 0, 1}));  // inside it stays clear
}

}  // namespace
}  // namespace glow::test
