// Our own raster for software screens: which pixels a triangle covers, clipping, and that it
// draws what SDL's own renderer draws.
#include <gtest/gtest.h>

#include <vector>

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

// A picture shown larger is blended between texels: a ramp from each texel's centre to the
// next, the same when mirrored, and a clear texel beside an opaque one fades to what is under it.
TEST(Raster, EnlargedPicturesBlendBetweenTexelsAlsoMirrored) {
  Image picture(4, 2);
  const uint32_t texels[] = {0xff000000u, 0xff0000ffu, 0xff00ff00u, 0x00000000u};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) picture.row(y)[x] = texels[x];
  picture.Touch();
  auto draw = [&](float u0, float u1) {
    Raster r;
    r.Resize(33, 8);
    r.Fill(0, 0, 33, 8, 0xff402010u);
    const SDL_Vertex v[] = {V(0, 0, {255, 255, 255, 255}, u0, 0), V(32, 0, {255, 255, 255, 255}, u1, 0),
                            V(32, 8, {255, 255, 255, 255}, u1, 1), V(0, 8, {255, 255, 255, 255}, u0, 1)};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    r.Draw(&picture, Blend::Alpha, v, quad, 6);
    std::vector<uint32_t> row(r.frame().row(4), r.frame().row(4) + 33);
    for (uint32_t& p : row) p &= 0xffffff;
    return row;
  };
  const std::vector<uint32_t> plain = draw(0, 1), mirrored = draw(1, 0);
  // Eight pixels a texel: pixel x samples (x + 0.5) / 8 - 0.5 texels in.
  EXPECT_EQ(plain[3], 0u);           // up to the first texel's centre, black
  EXPECT_EQ(plain[8], 0x00008fu);    // 0.5625 of the way to blue
  EXPECT_EQ(plain[11], 0x0000efu);   // 0.9375 of the way
  EXPECT_EQ(plain[31], 0x402010u);   // only the clear texel: what was under it shows
  const uint32_t fading = plain[24];  // green and the clear texel mixed: partly green
  EXPECT_GT((fading >> 8) & 255, 0x20u);
  EXPECT_LT((fading >> 8) & 255, 0xffu);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(plain[x], mirrored[31 - x]) << x;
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
    // Opaque and turned, over the mesh: its triangles replace what is under them.
    SpriteRenderer* d = MakeSprite("Slab", SplitSprite({0.9f, 0.8f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}), {2, -2.5f, -0.1f});
    d->object()->transform().SetAngle(-20);
    d->object()->transform().SetLocalScale({3, 3, 1});
    d->color = {0.8f, 0.7f, 0.9f, 1};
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
