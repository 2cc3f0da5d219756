#pragma once
// A headless screen with drawing and the UI installed, for tests that look at pixels.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/base/project.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

namespace glow::test {

// A sprite of one colour, `pixels` square, one world unit wide.
inline SpriteRef SolidSprite(Color c, int pixels = 16) {
  auto s = std::make_shared<Sprite>();
  s->name = "solid";
  s->image = std::make_shared<Image>(pixels, pixels);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) s->image->row(y)[x] = PackColor(c);
  s->pixelsPerUnit = static_cast<float>(pixels);
  return s;
}

// Two colours side by side: left half `left`, right half `right`.
inline SpriteRef SplitSprite(Color left, Color right, int pixels = 16) {
  auto s = std::make_shared<Sprite>();
  s->name = "split";
  s->image = std::make_shared<Image>(pixels, pixels);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) s->image->row(y)[x] = PackColor(x < pixels / 2 ? left : right);
  s->pixelsPerUnit = static_cast<float>(pixels);
  return s;
}

// The screen is 320 x 180; the camera at z = -10 shows 10 world units top to bottom, so one
// world unit is 18 pixels and the world origin is the screen's centre (160, 90).
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;
  static constexpr Color kBackground{0, 0, 0.2f, 1};

  RenderTest() {
    Project().Load(AssetsRoot() + "/project.json");
    PlatformOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.dataDir = TempDir("render");
    std::string err = platform.Init(o);
    EXPECT_EQ(err, "");
    world = std::make_unique<TestWorld>();
    auto& render = static_cast<RenderSystem&>(
        world->engine.AddSystem(std::make_unique<RenderSystem>(platform.renderer())));
    world->engine.AddSystem(std::make_unique<UISystem>(&render.painter()));
    ClearErrorLines();
  }

  Camera* MakeCamera(const std::string& name = "Camera", bool orthographic = true) {
    SceneObject* o = world->Make(name);
    o->SetTag("MainCamera");
    o->transform().SetPosition({0, 0, -10});
    auto* c = o->AddComponent<Camera>();
    c->orthographic = orthographic;
    c->backgroundColor = kBackground;
    return c;
  }

  SpriteRenderer* MakeSprite(const std::string& name, SpriteRef sprite, Vec3 at = {}) {
    SceneObject* o = world->Make(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    return r;
  }

  // A pixel of the last frame, counted from the bottom-left corner like screen points.
  Color Pixel(int x, int y) {
    SDL_Rect r{x, kHeight - 1 - y, 1, 1};
    uint32_t p = 0;
    SDL_RenderReadPixels(platform.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return UnpackColor(p);
  }
  Color Center() { return Pixel(kWidth / 2, kHeight / 2); }

  Platform platform;  // outlives the world, whose drawing owns textures of its renderer
  std::unique_ptr<TestWorld> world;
};

// Colours read back from the screen are bytes: compare with a little room.
inline ::testing::AssertionResult Near(Color a, Color b, float tolerance = 2.5f / 255) {
  if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") is not near (" << b.r << ", "
                                       << b.g << ", " << b.b << ")";
}

inline float Brightness(Color c) { return c.r + c.g + c.b; }

}  // namespace glow::test
