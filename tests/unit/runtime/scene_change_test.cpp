// Scene changes asked for during play: when they happen and what a bad scene does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/runtime/report.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/scene_loader.h"
#include "support/test_world.h"

namespace glow::test {

class SceneHopper : public Behaviour {
 public:
  std::string next;
  static inline std::vector<std::string> log;
  static void Describe(ClassBuilder<SceneHopper>& c) { c.Field("next", &SceneHopper::next); }
  void Awake() override { log.push_back("awake " + object()->scene()->name()); }
  void OnDestroy() override { log.push_back("destroy " + object()->scene()->name()); }
  void Update() override {
    if (!next.empty()) SceneManager::LoadScene(std::exchange(next, ""));
  }
};

namespace {

class SceneChange : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = AssetsRoot();
    std::string root = TempDir("scenes");
    std::filesystem::create_directories(root + "/scenes");
    SetAssetsRoot(root);
    auto write = [&](const std::string& name, const std::string& text) {
      std::ofstream(root + "/scenes/" + name + ".json") << text;
    };
    write("One", R"({"objects": [{"name": "L", "components": [{"type": "SceneHopper", "next": "Two"}]}]})");
    write("Two", R"({"objects": [{"name": "L", "components": [{"type": "SceneHopper", "next": "Broken"}]}]})");
    write("Broken", R"({"objects": [{"name": "L", "components": [{"type": "SceneHopper", "nxt": 1}]}]})");
    SceneHopper::log.clear();
    Report().Clear();
  }
  void TearDown() override { SetAssetsRoot(saved_); }
  std::string saved_;
};

TEST_F(SceneChange, HappensAtTheStartOfTheNextFrameAndABadSceneKeepsTheCurrentOne) {
  TestWorld world;
  ASSERT_TRUE(world.engine.LoadSceneNow("One").empty());
  EXPECT_EQ(SceneHopper::log, (std::vector<std::string>{"awake One"}));
  world.Step();  // asks for Two
  EXPECT_EQ(world.engine.sceneName(), "One");
  world.Step();  // Two replaces One: the old goes before the new is created
  EXPECT_EQ(world.engine.sceneName(), "Two");
  EXPECT_EQ(SceneHopper::log, (std::vector<std::string>{"awake One", "destroy One", "awake Two"}));
  ClearErrorLines();
  world.Step(2);  // asks for Broken, which fails
  EXPECT_EQ(world.engine.sceneName(), "Two");
  ASSERT_FALSE(ErrorLines().empty());
  EXPECT_NE(ErrorLines().front().text.find("Broken.json: object 'L', component SceneHopper, field 'nxt'"), std::string::npos);
  ASSERT_EQ(Report().sceneLoads.size(), 3u);
  EXPECT_FALSE(Report().sceneLoads[2].ok);
}

// A level plays alike on its own and deep inside a session, so its input track works in both.
TEST_F(SceneChange, EveryLoadStartsTheRandomSequenceFromTheRunsSeed) {
  TestWorld world;
  world.engine.random().Seed(7);
  ASSERT_TRUE(world.engine.LoadSceneNow("One").empty());
  const uint32_t first = world.engine.random().Next();
  for (int i = 0; i < 10; ++i) world.engine.random().Next();
  ASSERT_TRUE(world.engine.LoadSceneNow("Two").empty());
  EXPECT_EQ(world.engine.random().Next(), first);
}

// A change with choices takes the first that opens and is wanted; each one passed over is one
// error line naming it, a name that is no scene name is never read, and when none will do the
// current scene stays.
TEST_F(SceneChange, ChoicesAreTriedInTurnEachOnePassedOverLoggedOnce) {
  TestWorld world;
  ASSERT_TRUE(world.engine.LoadSceneNow("Two").empty());
  auto notTwo = [](const Scene& s) { return s.name() == "Two" ? std::string("it is Two") : std::string(); };
  struct Case {
    std::vector<SceneChoice> choices;
    const char* lands;
    size_t errors;
  };
  const Case cases[] = {
      {{{"Broken"}, {"Missing"}, {"One"}}, "One", 2},
      {{{.scene = "../scenes/One", .nameOnly = true}, {"Two"}}, "Two", 1},
      {{{.scene = "Two", .refuse = notTwo}, {"One"}}, "One", 1},
      {{{"Broken"}, {"Missing"}}, "Two", 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(world.engine.LoadSceneNow("Two").empty());
    for (auto* o : world.scene().FindComponents<SceneHopper>()) o->next.clear();
    ClearErrorLines();
    world.engine.LoadScene(c.choices);
    world.Step();
    EXPECT_EQ(world.engine.sceneName(), c.lands) << c.choices.front().scene;
    EXPECT_EQ(ErrorLines().size(), c.errors) << c.choices.front().scene;
    for (const auto& line : ErrorLines()) EXPECT_NE(line.text.find("the scene '"), std::string::npos) << line.text;
  }
}

TEST(SceneNames, OnlyBareNamesOfSceneFilesPass) {
  for (const char* name : {"Overworld-1", "Level-0-7", "T-1", "World_2.b"}) EXPECT_TRUE(IsSceneName(name)) << name;
  for (const char* name : {"", "../Start", "/etc/passwd", "scenes/Start", "Start.json", "a\\b", "..", ".hidden", "Two words",
                           "Level\n1"})
    EXPECT_FALSE(IsSceneName(name)) << name;
}

TEST(TimeAndRandom, RandomRangesAndRepeatability) {
  Random a(42), b(42);
  bool sawLow = false;
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // the upper end is excluded
    sawLow |= v == 0;
    float f = a.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  Random c(42);
  EXPECT_EQ(b.Next(), c.Next());
  EXPECT_EQ(a.Range(5, 5), 5);
}

// The same holds for time: a scene's clock counts from just before its first frame, whether it
// was the run's first scene or came in mid-frame later on.
TEST_F(SceneChange, EveryScenesClockStartsJustBeforeItsFirstFrame) {
  TestWorld world;
  ASSERT_TRUE(world.engine.LoadSceneNow("One").empty());
  EXPECT_DOUBLE_EQ(world.engine.sceneClockStart(), 0);
  world.Step();  // One's first frame, at one step since its clock started; it asks for Two
  world.Step();  // Two comes in and runs its first frame
  ASSERT_EQ(world.engine.sceneName(), "Two");
  EXPECT_NEAR(world.engine.time().unscaledTime - world.engine.sceneClockStart(), TestWorld::kStep, 1e-9)
      << "its first frame, one step since its clock started, as One's was";
}

}  // namespace
}  // namespace glow::test

GLOW_COMPONENT(glow::test::SceneHopper)
