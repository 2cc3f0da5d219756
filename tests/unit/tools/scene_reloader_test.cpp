// Reloading the running scene from its file: the new file's objects with the camera kept, and
// a broken file leaving the running scene as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/camera.h"
#include "engine/base/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/tools/scene_reloader.h"
#include "support/test_world.h"

namespace glow::test {

// Like the level's camera, it places itself on its first frame (the level opens on its goal).
class ReloadCameraSnap : public Behaviour {
 public:
  static void Describe(ClassBuilder<ReloadCameraSnap>&) {}
  void Start() override { transform().SetPosition({-20, 4, -10}); }
};
GLOW_COMPONENT(ReloadCameraSnap)

namespace {

constexpr const char* kCamera = R"({"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "ReloadCameraSnap"}]})";

class Reload : public ::testing::Test {
 protected:
  void SetUp() override {
    path = TempDir("reload") + "/Edited.json";
    Write(std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Lamp"}]})");
    ASSERT_TRUE(world.engine.LoadSceneNow(path).empty());
    world.Step();
  }
  // Each write must look newer than the last, however coarse the file system's clock.
  void Write(const std::string& text) {
    std::ofstream(path) << text;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++writes));
  }
  void LookAway() {
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    camera->transform().SetPosition({7, -3, -10});
    camera->orthographicSize = 9;
  }
  // Checked a frame after the reload, once the new scene's first frames have run.
  void ExpectCameraKept() {
    world.Step();
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->transform().position(), (Vec3{7, -3, -10}));
    EXPECT_EQ(camera->orthographicSize, 9);
  }
  // The reloader looks at the file a few times a second, so a quarter second later it has.
  bool FramesUntilReloaded(SceneReloader& reloader) {
    for (int i = 0; i < 30; ++i) {
      world.Step();
      if (reloader.AfterFrame()) return true;
    }
    return false;
  }

  TestWorld world;
  std::string path;
  int writes = 0;
};

TEST_F(Reload, AnEditedFileReplacesTheSceneAndKeepsTheCamera) {
  SceneReloader reloader(world.engine, path);
  LookAway();
  Write(std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Lamp"}, {"name": "NewRock"}]})");
  ASSERT_TRUE(FramesUntilReloaded(reloader));
  EXPECT_EQ(world.engine.sceneName(), "Edited");
  EXPECT_TRUE(world.scene().Find("NewRock"));
  ExpectCameraKept();
  // Unchanged since: nothing more happens.
  EXPECT_FALSE(FramesUntilReloaded(reloader));
}

TEST_F(Reload, F5ReloadsAnUnchangedFile) {
  SceneReloader reloader(world.engine, path);
  Scene* before = world.engine.scene();
  LookAway();
  world.Step();
  world.engine.input().KeyDown(SDLK_F5);
  EXPECT_TRUE(reloader.AfterFrame());
  EXPECT_NE(world.engine.scene(), before);
  ExpectCameraKept();
}

TEST_F(Reload, ABrokenFileKeepsTheRunningSceneAndLogsWhere) {
  SceneReloader reloader(world.engine, path);
  Scene* before = world.engine.scene();
  ClearErrorLines();
  Write(std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Lamp", "position": [1, "x"]}]})");
  EXPECT_FALSE(FramesUntilReloaded(reloader));
  EXPECT_EQ(world.engine.scene(), before);
  ASSERT_TRUE(world.scene().Find("Lamp"));
  bool located = false, kept = false;
  for (const auto& e : ErrorLines()) {
    located = located || (e.text.find("Edited.json: object 'Lamp', field 'position'") != std::string::npos);
    kept = kept || e.text.find("the running scene stays") != std::string::npos;
  }
  EXPECT_TRUE(located && kept);
  // Broken JSON names its line and column; mended, the file loads again.
  ClearErrorLines();
  Write("{\n  \"objects\": [\n    {\"name\": }\n]}");
  EXPECT_FALSE(FramesUntilReloaded(reloader));
  ASSERT_FALSE(ErrorLines().empty());
  EXPECT_NE(ErrorLines().front().text.find("Edited.json"), std::string::npos) << ErrorLines().front().text;
  EXPECT_NE(ErrorLines().front().text.find("line 3"), std::string::npos) << ErrorLines().front().text;
  Write(std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Mended"}]})");
  EXPECT_TRUE(FramesUntilReloaded(reloader));
  EXPECT_TRUE(world.scene().Find("Mended"));
}

}  // namespace
}  // namespace glow::test
