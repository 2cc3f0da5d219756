// State machines as the game uses them: named by scene files, copied with their objects,
// and the ones the game ships loading cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "anim_probe.h"
#include "engine/base/assets.h"
#include "engine/scene/scene_loader.h"

namespace glow::test {
namespace {

TEST(AnimAssets, EveryStateMachineTheGameShipsLoads) {
  // Counted so that an empty folder fails the test instead of passing with nothing loaded.
  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(AssetsRoot() + "/anim")) {
    std::string error;
    EXPECT_TRUE(LoadAnimController(entry.path().stem().string(), error)) << error;
    ++count;
  }
  EXPECT_GT(count, 0);
}

TEST(AnimAssets, SceneFilesNameTheMachineAndCopiesPlayTheirOwn) {
  AnimWorld w;
  SceneLoadResult r = LoadSceneFromText(R"({"objects": [{"name": "Popup",
      "components": [{"type": "Animator", "controller": "popup"}, {"type": "AnimProbe"}],
      "children": [{"name": "Panel"}]}]})", "popup_test.json", "s");
  // Fatal, as the scene is used next. The message is built only on failure, so front() is not
  // called on an empty list.
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  // This replaces the scene that w.root and w.probe were made in, so the test finds its objects by
  // name from here on.
  w.world.engine.SetScene(std::move(r.scene));
  w.world.scene().EndBuild();
  SceneObject* popup = w.world.scene().Find("Popup");
  // Copied before the parameter is set: only the original gets popup = 1, so the copy staying in
  // Hidden shows that the two machines share no state.
  SceneObject* copy = w.world.scene().Instantiate(*popup);
  w.world.Step();
  popup->GetComponent<Animator>()->SetInteger("popup", 1);
  w.world.StepSeconds(0.5f);
  EXPECT_EQ(popup->GetComponent<Animator>()->currentState(), "Shown");
  EXPECT_TRUE(popup->Find("Panel")->activeSelf());
  EXPECT_EQ(copy->GetComponent<Animator>()->currentState(), "Hidden");
  EXPECT_FALSE(copy->Find("Panel")->activeSelf());
  EXPECT_EQ(AnimProbe::calls, std::vector<std::string>{});  // the probe has no PopupAnimationDone: logged instead

  // An unknown machine gives one load error, which must name both the field and the value for the
  // scene's author to find it.
  SceneLoadResult bad = LoadSceneFromText(R"({"objects": [{"name": "Popup",
      "components": [{"type": "Animator", "controller": "no_such_machine"}]}]})", "popup_test.json", "s");
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("controller"), std::string::npos) << bad.errors[0];
  EXPECT_NE(bad.errors[0].find("no_such_machine"), std::string::npos) << bad.errors[0];
}

}  // namespace
}  // namespace glow::test
