// The intro's skip button and single leave request; the outro's clear rate and destination.
#include "cinematics_fixture.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "game/cinematics/intro.h"
#include "game/cinematics/outro.h"
#include "game/core/event_handler.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/core/overworld_data.h"
#include "support/test_world.h"

namespace {

// Plays the intro and the outro by calling their methods and sending the events of the surrounding
// screens. Leaving a scene takes two stages: the scene announces that it wants to leave, which the
// run report counts, and after the fade event and one world step the requested scene can be read.
// Several tests call SetUp again to wipe the saved data, the listeners and the counted events
// between cases, while the world and its earlier objects stay.
class CinematicsTest : public CinematicsFixture {
 protected:
  // Call this before BuildOutro, because the outro has already worked out its rate when that
  // returns.
  void World(const std::string& name, float percent) {
    auto w = std::make_shared<OverworldData>();
    w->name = name;
    w->levelPercent = percent;
    store->SetOverworldData(name, w);
  }
  Outro* BuildOutro() {
    glow::SceneObject* o = world.Make("Outro");
    auto* animator = o->AddComponent<glow::Animator>();
    std::string error;
    animator->SetController(glow::ParseAnimController(
        R"({"parameters": {"done": "bool", "player": "int"}, "default": "Idle", "states": {"Idle": {}}})", "outro-test",
        error));
    auto* outro = o->AddComponent<Outro>();
    outro->animator = animator;
    outro->clearRateUiText = world.Make("Rate", o)->AddComponent<glow::TextMesh>();
    // This step lets the outro start up; the tests read its text and its animator straight
    // afterwards.
    world.Step();
    return outro;
  }
};

TEST_F(CinematicsTest, TheSkipButtonIsOfferedOnlyToAPlayerWithASavedGame) {
  world.Make("Intro")->AddComponent<Intro>();
  world.Step();
  EXPECT_EQ(Count(Intro::EVENT_INTRO_ALREADY_PLAYED), 0);

  // A second start with an empty report. This time Save leaves a saved game behind before the
  // intro is made.
  SetUp();
  ASSERT_TRUE(store->Save());
  world.Make("Intro")->AddComponent<Intro>();
  world.Step();
  EXPECT_EQ(Count(Intro::EVENT_INTRO_ALREADY_PLAYED), 1);
}

TEST_F(CinematicsTest, TheIntroAsksToLeaveOnceAndThenLoadsTheFirstOverworld) {
  auto* intro = world.Make("Intro")->AddComponent<Intro>();
  world.Step();
  intro->LoadFirstOverworld();
  // The second request to leave comes by another way, the skip button, and must not be announced
  // again.
  EventHandler::DispatchEvent("GuiEventSkipButtonPressed");
  EXPECT_EQ(Count(Intro::EVENT_LOAD_FIRST_OVERWORLD), 1);
  EventHandler::DispatchEvent("GuiEventFadeToBlack");
  world.Step();
  EXPECT_EQ(glow::test::SceneAskedFor(), "Overworld-1");
}

TEST_F(CinematicsTest, TheClearRateIsTheMeanOfTheOrdinaryWorlds) {
  // The rate is cut, not rounded: 87.6 shows as 87%. Just above 99.8 it counts as complete and
  // shows 100%. The special world would be noticed if it counted: 0 would pull the first mean down
  // to about 66.5, and 100 would lift the last one to about 91.7.
  const struct { float a, b, special; const char* text; bool done; } cases[] = {
      {99.8f, 99.8f, 0, "99%", false},
      {99.81f, 99.81f, 0, "100%", true},
      {87.6f, 87.6f, 100, "87%", false},  // the special world does not count
  };
  for (const auto& c : cases) {
    // Without this, worlds and events of the previous case would carry over.
    SetUp();
    World("Overworld-1", c.a);
    World("Overworld-2", c.b);
    World("Overworld-S", c.special);
    Outro* outro = BuildOutro();
    EXPECT_EQ(outro->clearRateUiText->text, c.text);
    EXPECT_EQ(outro->animator->GetBool("done"), c.done);
  }
}

TEST_F(CinematicsTest, TheOutroLeadsOnToTheSpecialWorldOnlyWhenItsAnimationChoseIt) {
  for (bool special : {false, true}) {
    SetUp();
    Outro* outro = BuildOutro();
    if (special) outro->LoadSpecialOverworld();
    else outro->LoadFirstOverworld();
    // Both ways out announce the same event, so only the scene asked for later tells them apart.
    EXPECT_EQ(Count(Outro::EVENT_LOAD_FIRST_OVERWORLD), 1);
    EventHandler::DispatchEvent("GuiEventFadeToBlack");
    world.Step();
    // While "Overworld-S" is not built, the way to it goes back to world 1's map.
    const bool built = glow::SceneExists("Overworld-S");
    EXPECT_EQ(glow::test::SceneAskedFor(), special && built ? "Overworld-S" : "Overworld-1");
    // Leaving the outro also resets the stored current level, whichever way was taken.
    EXPECT_EQ(store->GetValue("current.level"), std::string("none"));
  }
}

}  // namespace
