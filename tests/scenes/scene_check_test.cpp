// The scene checker on a game folder full of a level designer's mistakes: each is found and
// located, and what the game copes with is only noted. (CI runs it over the shipped assets.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/assets.h"
#include "engine/scene/scene_check.h"
#include "support/test_world.h"

namespace {

const char* const kOverworld = R"({"objects": [
  {"prefab": "Gui"},
  {"name": "Map", "components": [{"type": "LevelOverworld"}]},
  {"name": "Entrance 1", "components": [{"type": "OverworldLevelChooser", "sceneName": "Level-1-1", "tutorialLevelName": "Level-1-3"}]},
  {"name": "Entrance 2", "components": [{"type": "OverworldLevelChooser", "sceneName": "Level-1-9"}]},
  {"name": "Entrance 3", "components": [{"type": "OverworldLevelChooser", "sceneName": "LevelStatus"}]}
]})";

const char* const kMistakes = R"({"objects": [
  {"prefab": "Gui"},
  {"name": "Level", "components": [{"type": "Level"}]},
  {"id": "switch", "name": "Switch", "components": [{"type": "Trigger", "receiver": "rock"}]},
  {"id": "rock", "name": "Rock", "components": [{"type": "SpriteRenderer", "sprite": "no_such_art"}]},
  {"id": "door", "name": "Door", "components": [{"type": "Obstacle", "activeLayer": "Nowhere"},
                                                {"type": "UIButton", "target": "door", "operation": "Nope"}]},
  {"name": "Glow", "components": [{"type": "Animator", "controller": "gui"}]}
]})";

class SceneCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    realAssets_ = glow::AssetsRoot();
    glow::SetAssetsRoot(glow::test::AssetsWithScenes({
        {"Overworld-1", kOverworld},
        {"Level-1-1", kMistakes},
        {"Level-1-2", R"({"objects": [{"prefab": "Gui"}, {"name": "Level", "components": [{"type": "Level"}]}]})"},
        {"Level-1-3", R"({"objects": [{"prefab": "Gui"}, {"name": "P", "components": [{"type": "Player"}]}]})"},
        {"Level-1-4", R"({"objects": [{"name": "Level", "components": [{"type": "Level"}]}]})"},
        {"LevelStatus", R"({"objects": [{"prefab": "Gui"}, {"name": "S", "components": [{"type": "LevelStatus"}]}]})"},
        {"Start", R"({"objects": [{"prefab": "Gui"}, {"name": "T", "components": [{"type": "GameStart"}]}]})"},
        // The GUI's training button names these.
        {"Training-1", R"({"objects": [{"prefab": "Gui"}, {"name": "T", "components": [{"type": "LevelTutorial"}]}]})"},
        {"T-1", R"({"objects": [{"prefab": "Gui"}, {"name": "Level", "components": [{"type": "Level"}]}]})"},
        {"Two", R"({"objects": [{"name": "A", "components": [{"type": "LevelIntro"}]}, {"name": "B", "components": [{"type": "LevelIntro"}]}]})"},
        {"Broken", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})"},
    }));
  }
  void TearDown() override { glow::SetAssetsRoot(realAssets_); }

  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string All(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }

  std::string realAssets_;
};

TEST_F(SceneCheck, EveryMistakeIsFoundWithItsPlace) {
  glow::CheckResult r = glow::CheckScenes({});
  EXPECT_EQ(r.scenes, 11);
  EXPECT_GT(r.prefabs, 10);
  const char* const expected[] = {
      // names of scenes: missing, of the wrong kind, and scenes a class loads
      "scenes/Overworld-1.json: object 'Entrance 2', component OverworldLevelChooser, field 'sceneName': no scene 'Level-1-9'",
      "scenes/Overworld-1.json: object 'Entrance 3', component OverworldLevelChooser, field 'sceneName': 'LevelStatus' is a status scene, where a level scene is wanted",
      "scenes/Start.json: GameStart loads the scene 'Intro': no scene 'Intro'",
      // receivers, art, layers, operations and clip events
      "scenes/Level-1-1.json: object 'Switch', component Trigger, field 'receiver': 'Rock' does not answer 'MakeActive'",
      "scenes/Level-1-1.json: object 'Rock', component SpriteRenderer, field 'sprite': no art 'no_such_art'",
      "scenes/Level-1-1.json: object 'Door', component Obstacle, field 'activeLayer': no physics layer 'Nowhere'",
      "scenes/Level-1-1.json: object 'Door', component UIButton, field 'operation': 'Door' has no behaviour with the operation 'Nope'",
      "scenes/Level-1-1.json: object 'Glow', component Animator: the clip",
      // controllers, and what a scene must hold
      "scenes/Two.json: the scene has 2 controllers (LevelIntro on 'A', LevelIntro on 'B'); it needs exactly one",
      "scenes/Level-1-3.json: object 'P', component Player: this scene has no Level, which a Player needs to work",
      "scenes/Level-1-4.json: object 'Level', component Level: this scene has no Gui, which a Level needs to work",
      "scenes/Broken.json: invalid JSON at line 1, column 41: number overflow parsing '1e400'",
      // a level no overworld leads to
      "scenes/Level-1-2.json: no overworld scene names this level scene, so no player can reach it",
  };
  for (const char* e : expected) EXPECT_TRUE(Has(r.problems, e)) << e << "\nin:\n" << All(r.problems);
  // A level named as an entrance's training level is reachable; the GUI's unbuilt worlds are
  // only noted, once, at the prefab that names them.
  EXPECT_FALSE(Has(r.problems, "Level-1-3.json: no overworld"));
  EXPECT_TRUE(Has(r.notes, "prefabs/Gui.json: object 'Gui/WorldButtons/World2', component GuiWorldChooser, field 'sceneName': no scene 'Overworld-2' yet"));
  EXPECT_FALSE(Has(r.notes, "scenes/Level-1-1.json: object 'Gui/WorldButtons"));
}

TEST_F(SceneCheck, NamedScenesAreCheckedAlone) {
  glow::CheckResult r = glow::CheckScenes({"Level-1-2", "LevelStatus"});
  EXPECT_EQ(r.scenes, 2);
  EXPECT_EQ(r.prefabs, 0);
  EXPECT_TRUE(r.problems.empty()) << All(r.problems);  // reaching a level is a question for the whole game
  r = glow::CheckScenes({"Two"});
  EXPECT_EQ(r.problems.size(), 1u) << All(r.problems);
}

}  // namespace
