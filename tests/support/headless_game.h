#pragma once
// The real game in this process, as a headless run builds it: a surface of the given size,
// every engine system, and a scene loaded from assets/ by name, stepped at the headless frame
// step. For tests that look at a real scene while it plays (where things are, what is drawn).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/app/runner.h"
#include "engine/app/systems.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "support/test_world.h"

namespace glow::test {

class HeadlessGame {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  explicit HeadlessGame(int width = 1280, int height = 720) {
    TestWorld projectLoaded;  // tests see the game's real project settings
    PlatformOptions po;
    po.headless = true;
    po.width = width;
    po.height = height;
    po.dataDir = TempDir("headless_game");
    const std::string error = platform.Init(po);
    EXPECT_EQ(error, "");
    RunOptions ro;
    ro.headless = true;
    InstallSystems(engine, platform, ro);
    // As in a headless run, no pixels unless a test asks for them: cameras still see.
    if (auto* render = engine.system<RenderSystem>()) render->painter().SetPixelsWanted(false);
  }

  // False, with the errors reported, when the scene cannot be loaded.
  bool Load(const std::string& scene) {
    const std::vector<std::string> errors = engine.LoadSceneNow(scene);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return errors.empty();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kStep);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

  Platform platform;
  Engine engine;
};

}  // namespace glow::test
