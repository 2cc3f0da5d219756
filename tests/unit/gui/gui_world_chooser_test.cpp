// The world chooser's buttons on a real overworld: which worlds show on which map, and where
// a press leads.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/assets.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_button.h"
#include "game/core/game.h"
#include "game/core/overworld_data.h"
#include "game/gui/gui_world_chooser.h"
#include "game/overworld/level_overworld.h"
#include "gui_fixture.h"

namespace {

const char* const kWorlds[] = {"Overworld-1", "Overworld-2", "Overworld-3"};

// The game's assets with the maps of worlds 1 to 4 built (the other worlds' scenes are
// stand-ins), so that their buttons can show; world 5 is not built.
class GuiWorldChooserTest : public GuiFixture {
 protected:
  std::vector<GuiWorldChooser*> choosers;

  void SetUp() override {
    GuiFixture::SetUp();
    realAssets_ = glow::AssetsRoot();
    const std::string standIn = R"({"objects": []})";
    glow::SetAssetsRoot(glow::test::AssetsWithScenes(
        {{"Overworld-1", standIn}, {"Overworld-2", standIn}, {"Overworld-3", standIn}, {"Overworld-4", standIn}}));
  }
  void TearDown() override { glow::SetAssetsRoot(realAssets_); }

  // The overworld `current` with saved records of `reached`, and one chooser per world whose
  // buttons sit in a chooser panel that is hidden while the overworld reports, as on a map
  // that does not start with the chooser shown.
  std::string realAssets_;

  void BuildOverworld(const std::string& current, const std::set<std::string>& reached) {
    world.engine.SetScene(std::make_unique<glow::Scene>(current));
    choosers.clear();
    GameData* store = Game::Get()->GetGameData();
    store->DeletePlayData();
    for (const std::string& name : reached) {
      auto record = std::make_shared<OverworldData>();
      record->name = name;
      store->SetOverworldData(name, record);
    }
    Build([&](Gui& g) {
      glow::SceneObject* panel = world.Make("WorldChooser", g.object());
      panel->SetActive(false);
      for (const char* name : kWorlds) {
        auto* chooser = world.Make(name, g.object())->AddComponent<GuiWorldChooser>();
        chooser->sceneName = name;
        chooser->buttonName = std::string(1, name[10]);
        chooser->panel = world.Make("Button", panel);
        chooser->panel2 = world.Make("Ring", panel);
        chooser->uiText = world.Make("Text", chooser->panel.get())->AddComponent<glow::UILabel>();
        choosers.push_back(chooser);
      }
      world.Make("Overworld")->AddComponent<LevelOverworld>();
    });
    world.Step(2);
  }

  std::set<std::string> Shown() const {
    std::set<std::string> shown;
    for (const GuiWorldChooser* c : choosers) {
      EXPECT_EQ(c->panel->activeSelf(), c->panel2->activeSelf()) << c->sceneName;
      if (c->panel->activeSelf()) shown.insert(c->sceneName);
    }
    return shown;
  }
};

TEST_F(GuiWorldChooserTest, AMapShowsTheButtonsOfEveryOtherWorldReached) {
  const struct {
    const char* current;
    std::set<std::string> reached, shown;
  } cases[] = {
      {"Overworld-1", {}, {}},  // the first visit: the map's own record is all there is
      {"Overworld-2", {"Overworld-1", "Overworld-2"}, {"Overworld-1"}},
      {"Overworld-3", {"Overworld-1", "Overworld-2", "Overworld-3"}, {"Overworld-1", "Overworld-2"}},
      {"Overworld-1", {"Overworld-1", "Overworld-3"}, {"Overworld-3"}},
  };
  for (const auto& c : cases) {
    BuildOverworld(c.current, c.reached);
    EXPECT_EQ(Shown(), c.shown) << c.current;
    for (const GuiWorldChooser* chooser : choosers) EXPECT_EQ(chooser->uiText->text, chooser->buttonName);
  }
}

TEST_F(GuiWorldChooserTest, APressAsksTheOverworldForItsWorld) {
  BuildOverworld("Overworld-2", {"Overworld-1"});
  auto* button = choosers[0]->panel->AddComponent<glow::UIButton>();
  button->target = choosers[0]->object();
  button->operation = "ButtonClicked";
  button->Click();
  ASSERT_EQ(CountEvents(GuiWorldChooser::EVENT_GO_TO_WORLD), 1);
  EXPECT_EQ(LastPayload(GuiWorldChooser::EVENT_GO_TO_WORLD), "\"Overworld-1\"");
  EXPECT_EQ(CountEvents(LevelOverworld::EVENT_OVERWORLD_SWITCH), 1);  // the map fades out toward it
}

TEST_F(GuiWorldChooserTest, ARecordWithoutANameShowsNoButton) {
  BuildOverworld("Overworld-2", {});
  auto* unnamed = world.Make("Unnamed", gui->object())->AddComponent<GuiWorldChooser>();
  unnamed->panel = world.Make("Button", gui->object());
  world.Step();
  EventHandler::DispatchEvent("LevelOverworldEventOverworldFound", std::make_shared<OverworldData>());
  EXPECT_FALSE(unnamed->panel->activeSelf());
  unnamed->ButtonClicked();  // a press that would lead nowhere sends nothing
  EXPECT_EQ(CountEvents(GuiWorldChooser::EVENT_GO_TO_WORLD), 0);
}

TEST_F(GuiWorldChooserTest, TheGuiPrefabOffersTheWorldsReached) {
  world.engine.SetScene(std::make_unique<glow::Scene>("Overworld-3"));
  GameData* store = Game::Get()->GetGameData();
  store->DeletePlayData();
  for (const char* name : {"Overworld-1", "Overworld-4", "Overworld-5"}) {
    auto record = std::make_shared<OverworldData>();
    record->name = name;
    store->SetOverworldData(name, record);
  }
  std::vector<std::string> errors;
  glow::SceneObject* prefab = glow::InstantiatePrefab(world.scene(), "Gui", nullptr, &errors);
  ASSERT_TRUE(prefab) << (errors.empty() ? "" : errors.front());
  world.Make("Overworld")->AddComponent<LevelOverworld>();
  world.Step(2);

  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    glow::SceneObject* button = prefab->Find("WorldChooser/guiWorldButton" + n);
    glow::SceneObject* caption = prefab->Find("WorldChooser/guiWorldCaption" + n);
    ASSERT_TRUE(button && caption) << n;
    const bool reached = i == 1 || i == 4;  // world 5 has a record, but no map yet
    EXPECT_EQ(button->activeSelf(), reached) << n;
    EXPECT_EQ(caption->activeSelf(), reached) << n;
    EXPECT_EQ(caption->GetComponent<glow::UILabel>()->text, n);
  }
  prefab->Find("WorldChooser/guiWorldButton4")->GetComponent<glow::UIButton>()->Click();
  EXPECT_EQ(LastPayload(GuiWorldChooser::EVENT_GO_TO_WORLD), "\"Overworld-4\"");
}

}  // namespace
