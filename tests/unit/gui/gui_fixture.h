/*
 * Gives the GUI tests a scene with a working Gui, an isolated save folder and ways to read what
 * the GUI did. SetUp clears the event handlers and the event report, then a test calls Build,
 * which wires up the parts and runs one frame. After that a test sends events or calls the GUI's
 * methods, and checks the result through the animator's parameters, the labels or the reported
 * events. Build must come before Label and Param, which use the objects it creates.
 */
#pragma once
// A GUI built in code: the Gui behaviour with an animator that has the GUI's parameters (and
// no clips, so the tests play the animation callbacks themselves), its labels and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/report.h"
#include "engine/ui/ui_label.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/game_data.h"
#include "game/gui/gui.h"
#include "support/test_world.h"

inline const char* const kGuiParameters = R"({
  "parameters": {"fade": "int", "cinematic": "int", "addon": "int", "time": "int", "timewarn": "trigger",
                 "follower": "int", "points": "int", "pointsState": "int", "popup": "int",
                 "worldchooser": "int"},
  "default": "Idle", "states": {"Idle": {}}
})";

inline int CountEvents(const std::string& name) {
  const auto& events = glow::Report().events;
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
}

// Searches from the newest event back, so a repeated event gives its latest payload. The fallback
// text tells an event that was not sent from one with an empty payload.
inline std::string LastPayload(const std::string& name) {
  const auto& events = glow::Report().events;
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) return it->payload;
  return "(never sent)";
}

class GuiFixture : public ::testing::Test {
 protected:
  glow::test::TestWorld world;
  Gui* gui = nullptr;
  glow::Animator* animator = nullptr;

  void SetUp() override {
    GameData::SetAppDataFolder(glow::test::TempDir("gui"));
    EventHandler::Clear();
    glow::Report().Clear();
  }

  // Builds the GUI; `configure` sets start options before its first frame.
  template <class F>
  void Build(F configure) {
    glow::SceneObject* root = world.Make("Gui");
    animator = root->AddComponent<glow::Animator>();
    std::string error;
    animator->SetController(glow::ParseAnimController(kGuiParameters, "gui-test", error));
    // A failed assertion leaves only Build, not the test that called it, and gui is then still
    // null.
    ASSERT_TRUE(error.empty()) << error;
    // Set before the labels are made, because Label hangs each one below the GUI's object.
    gui = root->AddComponent<Gui>();
    gui->guiAnimator = animator;
    gui->guiTimeText = Label("TimeText");
    gui->guiFollowerText = Label("FollowerText");
    gui->guiPointsText = Label("PointsText");
    gui->guiLevelPointsText = Label("LevelPointsText");
    gui->guiLevelAddPointsText = Label("LevelAddPointsText");
    for (auto* button : {&gui->guiGameStartButton, &gui->guiGameResetButton, &gui->guiGameUpdateButton,
                         &gui->guiQuitButton, &gui->guiInfoButton, &gui->guiSkipButton, &gui->guiPopupResetPanel,
                         &gui->guiPopupConnectionPanel, &gui->guiPopupResetButton, &gui->guiSavePanel})
      *button = world.Make("Part", root);
    gui->audioEffectSource = root->AddComponent<glow::AudioSource>();
    // One second of sound: 22050 samples at 22050 per second. It is long enough to be still
    // playing when a test asks right after the event.
    gui->audioTimeClip = std::make_shared<glow::AudioClip>("tick", 22050, 1, std::vector<int16_t>(22050, 1000));
    // This must stay before the frame below, in which the GUI acts on its start options.
    configure(*gui);
    world.Step();
  }
  void Build() {
    Build([](Gui&) {});
  }

  glow::UILabel* Label(const char* name) { return world.Make(name, gui->object())->AddComponent<glow::UILabel>(); }
  int Param(const char* name) const { return animator->GetInteger(name); }
};
