// The overworld's addon badge: which icon and amount each stored addon shows, which texts a
// badge answers to, and the event at the end of the GUI's addon-in clip.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene_loader.h"
#include "game/gui/gui_addon.h"
#include "gui_fixture.h"

namespace {

struct Look {
  bool time, light, none, value;
  std::string text;
  bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Look& l) {
  return out << "time " << l.time << " light " << l.light << " none " << l.none << " value " << l.value << " \""
             << l.text << "\"";
}
const Look kUntouched{false, false, true, false, "?"};

class GuiAddonTest : public GuiFixture {
 protected:
  GuiAddon* addon = nullptr;

  // The badge on the GUI's object, its parts in a hidden addon panel, as the prefab has them.
  void BuildAddon(const std::string& prefix) {
    world.engine.SetScene(std::make_unique<glow::Scene>("Overworld-1"));
    SetUp();
    Build([&](Gui& g) {
      glow::SceneObject* panel = world.Make("AddonPanel", g.object());
      panel->SetActive(false);
      addon = g.object()->AddComponent<GuiAddon>();
      addon->typeToActivate = prefix;
      addon->animator = animator;
      addon->uiTime = world.Make("Time", panel);
      addon->uiLight = world.Make("Light", panel);
      addon->uiNoText = world.Make("None", panel);
      addon->uiValueText = world.Make("Value", panel)->AddComponent<glow::UILabel>();
      addon->uiValueText->text = kUntouched.text;
      addon->uiTime->SetActive(false);
      addon->uiLight->SetActive(false);
      addon->uiValueText->object()->SetActive(false);
    });
  }

  // The GUI prefab every scene carries, on an overworld that found nothing yet.
  void BuildPrefab() {
    world.engine.SetScene(std::make_unique<glow::Scene>("Overworld-1"));
    std::vector<std::string> errors;
    glow::SceneObject* root = glow::InstantiatePrefab(world.scene(), "Gui", nullptr, &errors);
    ASSERT_TRUE(root) << (errors.empty() ? "" : errors.front());
    gui = root->GetComponent<Gui>();
    animator = root->GetComponent<glow::Animator>();
    addon = root->GetComponent<GuiAddon>();
    ASSERT_TRUE(gui && animator && addon);
    addon->uiValueText->text = kUntouched.text;
    world.Step();
  }

  // The test world runs no animation system: the GUI's animator advances here.
  void Animate(float seconds) {
    for (float t = 0; t < seconds; t += glow::test::TestWorld::kStep) {
      world.Step();
      animator->Advance(glow::test::TestWorld::kStep);
    }
  }

  void Found(const std::string& text) { EventHandler::DispatchEvent("LevelOverworldEventAddonFound", text); }

  Look Seen() const {
    return {addon->uiTime->activeSelf(), addon->uiLight->activeSelf(), addon->uiNoText->activeSelf(),
            addon->uiValueText->object()->activeSelf(), addon->uiValueText->text};
  }
};

TEST_F(GuiAddonTest, EachStoredAddonShowsItsIconAndAmount) {
  const struct {
    const char* prefix;
    const char* found;
    Look seen;
  } cases[] = {
      {"", "time0", {true, false, false, true, "10"}},
      {"", "time1", {true, false, false, true, "20"}},
      {"", "time2", {true, false, false, true, "30"}},
      {"", "light0", {false, true, false, true, "2"}},
      {"", "light1", {false, true, false, true, "20"}},
      {"", "light2", {false, true, false, true, "30"}},
      {"", "time7", {true, false, false, true, "?"}},  // an amount it has no text for
      {"", "speed1", kUntouched},                      // neither kind
      {"time", "time1", {true, false, false, true, "20"}},
      {"time", "light0", kUntouched},  // another badge's addon
  };
  for (const auto& c : cases) {
    BuildAddon(c.prefix);
    Found(c.found);
    EXPECT_EQ(Seen(), c.seen) << "prefix \"" << c.prefix << "\", " << c.found;
    EXPECT_EQ(Param("addon"), Gui::ADDON_IN);
  }
}

TEST_F(GuiAddonTest, TheLastAddonFoundIsTheOneShown) {
  BuildAddon("");
  Found("time2");
  Found("light0");
  EXPECT_EQ(Seen(), (Look{false, true, false, true, "2"}));
  EXPECT_EQ(addon->type, "light0");
}

TEST_F(GuiAddonTest, TheGuiPrefabSlidesTheBadgeInAndSaysWhenItIsDone) {
  BuildPrefab();
  glow::SceneObject* panel = gui->object()->Find("AddonPanel");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Seen(), kUntouched);
  Found("light1");
  Animate(0.4f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Seen(), (Look{false, true, false, true, "20"}));
  EXPECT_EQ(CountEvents(GuiAddon::EVENT_ADDON_ANIMATED), 0);
  Animate(0.2f);
  EXPECT_EQ(CountEvents(GuiAddon::EVENT_ADDON_ANIMATED), 1);
  Animate(1);
  EXPECT_EQ(CountEvents(GuiAddon::EVENT_ADDON_ANIMATED), 1);
  EXPECT_TRUE(glow::ErrorLines().empty()) << glow::ErrorLines().front().text;
}

}  // namespace
