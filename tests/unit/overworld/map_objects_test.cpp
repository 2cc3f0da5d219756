// The smaller objects of a map: colour zones, the map decoration, the code gate, plain level
// choosers and world portals.
#include <memory>
#include <string>

#include "engine/anim/anim_system.h"
#include "engine/audio/sound_library.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "game/gui/gui.h"
#include "game/overworld/go_in.h"
#include "game/overworld/level_chooser.h"
#include "game/overworld/map.h"
#include "game/overworld/overworld_level_switcher.h"
#include "game/overworld/overworld_world_chooser.h"
#include "overworld_fixture.h"
#include "unit/level/level_world.h"

namespace {

// Builds each small map object in code, calls its trigger and click methods directly, steps the
// world, and reads the result from component fields and from the report of events and scene loads.
// The trigger contacts are made by hand, so no test has to move the creature into a volume.
// LevelChooserTest adds a camera and fed pointer input, because plain choosers are reached by
// taps. Everything rests on the SetUp chain for a blank store, report and scene, and tests that
// need several such starts call SetUp again themselves.
class MapObjectsTest : public OverworldFixture {
 protected:
  // The base must run first: it replaces the scene, and a creature made before that would be left
  // in the old one. Each further call also renews the `creature` pointer.
  void SetUp() override {
    OverworldFixture::SetUp();
    creature = world.Make("Creature");
    creature->SetTag("Player");
  }
  glow::Contact By(glow::SceneObject* other) const {
    glow::Contact c;
    c.otherObject = other;
    c.otherIsTrigger = true;
    return c;
  }
  static glow::AudioClipRef Sound(const std::string& name) {
    std::string error;
    return glow::LoadSound(name, error);
  }

  glow::SceneObject* creature = nullptr;
};

TEST_F(MapObjectsTest, AColourZoneEasesTheMapToItsColoursAndSwitchesTheMusic) {
  auto* zone = world.Make("Zone")->AddComponent<OverworldLevelSwitcher>();
  // The targets are chosen so that one channel of each material has to fall from 1 to 0: red for
  // the sprites (blue target), green for the background (red target).
  zone->levelColor = {0, 0, 1, 1};
  zone->backgroundColor = {1, 0, 0, 1};
  zone->spriteMaterial = glow::MakeMaterial(glow::Effect::Sprite, "sprites");
  zone->backgroundMaterial = glow::MakeMaterial(glow::Effect::Sprite, "background");
  zone->spriteMaterial->SetColor("_Color", {1, 1, 1, 1});
  zone->backgroundMaterial->SetColor("_Color", {1, 1, 1, 1});
  zone->musicAudioSource = world.Make("Music")->AddComponent<glow::AudioSource>();
  zone->musicClip = Sound("music_fight");
  world.Step();
  EXPECT_EQ(zone->spriteMaterial->GetColor("_Color"), (glow::Color{1, 1, 1, 1})) << "nothing before the creature comes";

  zone->OnTriggerEnter(By(creature));
  EXPECT_TRUE(zone->musicAudioSource->isPlaying());
  EXPECT_EQ(zone->musicAudioSource->clip, zone->musicClip);
  const float dt = glow::test::TestWorld::kStep;
  world.Step();
  // One step covers the fraction dt of the distance from 1 to 0, which leaves 1 - dt. The
  // background's fraction is 5 * dt, so it is left at 1 - 5 * dt.
  EXPECT_NEAR(zone->spriteMaterial->GetColor("_Color").r, 1 - dt, 1e-5f) << "a frame's share of the way";
  EXPECT_NEAR(zone->backgroundMaterial->GetColor("_Color").g, 1 - 5 * dt, 1e-5f) << "the background five times as fast";
  // If every step covers the same share of what remains, about e^-6, or 0.0025, is left after six
  // seconds, well inside the 0.01 allowed.
  world.StepSeconds(6);
  EXPECT_NEAR(zone->spriteMaterial->GetColor("_Color").r, 0, 0.01f);

  zone->OnTriggerExit(By(creature));
  // Back to white after the exit, so that a zone still easing would show itself by pulling red
  // below 1 in the very next step.
  zone->spriteMaterial->SetColor("_Color", {1, 1, 1, 1});
  world.Step();
  EXPECT_EQ(zone->spriteMaterial->GetColor("_Color"), (glow::Color{1, 1, 1, 1})) << "left, the zone lets the colours be";
  EXPECT_EQ(zone->musicAudioSource->clip, zone->musicClip) << "and keeps its music";

  zone->musicClip = nullptr;
  zone->OnTriggerEnter(By(creature));
  EXPECT_TRUE(zone->musicAudioSource->isPlaying()) << "a zone without music keeps the map's";
}

TEST_F(MapObjectsTest, TheMapDecorationOpensAndRollsUpWithTheLetterbox) {
  world.engine.AddSystem(std::make_unique<glow::AnimationSystem>());
  glow::SceneObject* o = world.Make("Map");
  auto* animator = o->AddComponent<glow::Animator>();
  std::string error;
  animator->SetController(glow::LoadAnimController("map", error));
  world.Make("Sheet", o)->AddComponent<glow::SpriteRenderer>();
  o->AddComponent<Map>()->animator = animator;
  world.Step();
  EXPECT_TRUE(animator->IsInState("Hidden"));
  // The FROM event opens the decoration and the TO event rolls it up again. Each gets a second of
  // animation time, because the state is reached by stepping the controller and not by the event
  // alone.
  EventHandler::DispatchEvent(Gui::EVENT_CINEMATIC_FROM, std::make_shared<Boolean>(true));
  world.StepSeconds(1);
  EXPECT_TRUE(animator->IsInState("Shown"));
  EventHandler::DispatchEvent(Gui::EVENT_CINEMATIC_TO, std::make_shared<Boolean>(true));
  world.StepSeconds(1);
  EXPECT_TRUE(animator->IsInState("Hidden"));
}

TEST_F(MapObjectsTest, TheCodeGateOpensTheIntroOnlyForTheWholeCodeInOneGo) {
  // Each string is one call of clicked, so {"AB"} hands over the whole code in a single press. In
  // {"B", "A", "B"} the stray B matches nothing and leaves the gate at the start, from where A and
  // B complete the code.
  const struct { std::vector<std::string> presses; bool opens; } cases[] = {
      {{"A", "B"}, true},
      {{"A", "A", "B"}, false},  // the second A starts over, and B alone is wrong
      {{"A", "A", "A", "B"}, true},  // ... but a fresh A after the reset counts
      {{"B", "A", "B"}, true},
      {{"AB"}, true},
  };
  for (const auto& c : cases) {
    // A new start for each case: the report must not still hold the Intro load of an earlier case,
    // and the earlier gate must not share the scene.
    SetUp();
    auto* gate = world.Make("GoIn")->AddComponent<GoIn>();
    gate->goInString = "AB";
    std::string label;
    for (const std::string& p : c.presses) {
      gate->clicked(p);
      label += p + " ";
    }
    world.Step();
    // The emptiness check has to come first, since back() on an empty list is undefined.
    const bool opened = !glow::Report().sceneLoads.empty() && glow::Report().sceneLoads.back().name == "Intro";
    EXPECT_EQ(opened, c.opens) << label;
  }
  SetUp();
  // No code is set on this gate, and the press must not be taken for the completion of one.
  auto* unset = world.Make("GoIn")->AddComponent<GoIn>();
  unset->clicked("");
  world.Step();
  EXPECT_TRUE(glow::Report().sceneLoads.empty()) << "a gate without a code never opens";
}

// Tests choosers through pointer input. Taps are given as map points and turned into screen points
// by the test's own camera, so the chooser has to find its way back from the screen to the map.
class LevelChooserTest : public MapObjectsTest {
 protected:
  void SetUp() override {
    MapObjectsTest::SetUp();
    auto fed = std::make_unique<level_test::FedInput>();
    // The raw pointer is taken before the move because the engine owns the input afterwards. It
    // lasts until the next SetInputSource, and a second SetUp, which makes that call, also renews
    // the pointer.
    input = fed.get();
    world.engine.SetInputSource(std::move(fed));
    glow::SceneObject* c = world.Make("Camera");
    c->SetTag("MainCamera");
    c->transform().SetPosition({0, 0, -10});
    camera = c->AddComponent<glow::Camera>();
    // With a perspective view the screen position depends on depth, which is why Tap converts its
    // point at z = 0, the plane the choosers stand on.
    camera->orthographic = false;
  }
  // The build bracket holds back the creation step until the level name, predecessor and sprite
  // are all set.
  LevelChooser* Chooser(const std::string& level, glow::Vec2 at, LevelChooser* prev = nullptr) {
    world.scene().BeginBuild();
    glow::SceneObject* o = world.Make(level);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* chooser = o->AddComponent<LevelChooser>();
    chooser->levelName = level;
    chooser->prevLevelChooser = prev;
    chooser->levelChooserSprite = o->AddComponent<glow::SpriteRenderer>();
    world.scene().EndBuild();
    return chooser;
  }
  // A tap on a point of the map: down in one frame, up in the next.
  void Tap(glow::Vec2 at) {
    // Converted once and captured by value, because the two lambdas are stored and run during
    // later frames.
    const glow::Vec2 screen = camera->WorldToScreenPoint({at.x, at.y, 0}).xy();
    input->steps.push_back([screen](glow::Input& in) { in.PointerDown(screen); });
    input->steps.push_back([screen](glow::Input& in) { in.PointerUp(screen); });
    world.Step(3);  // a load asked for in a frame happens in the next
  }
  std::string Loaded() const {
    const std::string asked = glow::test::SceneAskedFor();
    return asked.empty() ? "(nothing)" : asked;
  }

  level_test::FedInput* input = nullptr;
  glow::Camera* camera = nullptr;
};

TEST_F(LevelChooserTest, ATapWithinAUnitLoadsTheLevel) {
  Chooser("Level-0-1", {2, 1});
  world.Step();
  // Both misses are 1.5 units off along one axis. The hit at (2.9, 1.9) is 0.9 off on each axis,
  // about 1.27 in a straight line, so the one-unit limit holds per axis and is not a radius.
  Tap({3.5f, 1});
  Tap({2, -0.5f});
  EXPECT_EQ(Loaded(), "(nothing)") << "1.5 units off is too far";
  Tap({2.9f, 1.9f});
  EXPECT_EQ(Loaded(), "Level-0-1");
}

TEST_F(LevelChooserTest, AChooserWaitsGreyedOutForTheLevelBeforeIt) {
  LevelChooser* first = Chooser("Level-0-1", {-4, 0});
  // Level-0-1 has no record yet, so its successor must be grey and deaf to taps, while the first
  // chooser has no predecessor and is open at once.
  LevelChooser* second = Chooser("Level-0-2", {4, 0}, first);
  world.Step();
  EXPECT_TRUE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  EXPECT_EQ(second->levelChooserSprite->color, (glow::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(first->levelChooserSprite->color, (glow::Color{1, 1, 1, 1}));
  Tap({4, 0});
  EXPECT_EQ(Loaded(), "(nothing)");

  SetUp();
  // Written after SetUp, which wipes the store, and before the choosers are built, so that they
  // find it when they start. Both pointers are then set anew, since the earlier choosers belonged
  // to the replaced scene.
  Record("Level-0-1", 5, 5, 100, 10);
  first = Chooser("Level-0-1", {-4, 0});
  second = Chooser("Level-0-2", {4, 0}, first);
  world.Step();
  EXPECT_TRUE(second->IsActive());
  Tap({4, 0});
  EXPECT_EQ(Loaded(), "Level-0-2");
}

TEST_F(MapObjectsTest, APortalLightsUpOnceTheLevelBeforeItIsDoneAndLeadsToItsWorld) {
  OverworldLevelChooser* before = Entrance("Level-1-8");
  world.scene().BeginBuild();
  glow::SceneObject* o = world.Make("Portal");
  auto* animator = o->AddComponent<glow::Animator>();
  std::string error;
  animator->SetController(glow::LoadAnimController("portal", error));
  auto* portal = o->AddComponent<OverworldWorldChooser>();
  portal->preOverworldLevelChooser = before;
  portal->animator = animator;
  portal->audioSource = o->AddComponent<glow::AudioSource>();
  // Two different clips, so that the source's clip tells later whether the portal was lit or
  // clicked last.
  portal->activateAudioClip = Sound("overworld_activate");
  portal->clickAudioClip = Sound("gui_click");
  world.scene().EndBuild();
  world.Step();

  // First visit, with no record for Level-1-8 and no scene name: the portal stays dark and silent,
  // and a click neither sends the event nor marks the portal as clicked.
  portal->OnTriggerEnter(By(creature));
  EXPECT_FALSE(animator->GetBool("active")) << "the level before it is not finished";
  EXPECT_FALSE(portal->audioSource->isPlaying());
  portal->OnClick();
  EXPECT_EQ(Count(OverworldWorldChooser::EVENT_GO_TO_WORLD), 0) << "no world to go to";
  EXPECT_FALSE(portal->clicked);

  // The same portal now lights up without being rebuilt, so it looks at the record on entry and
  // not just at its start. Five of ten is enough; the level need not be cleared.
  Record("Level-1-8", 5, 10, 50, 10);
  portal->OnTriggerEnter(By(creature));
  EXPECT_TRUE(animator->GetBool("active"));
  EXPECT_EQ(portal->audioSource->clip, portal->activateAudioClip);
  portal->sceneName = "Overworld-2";
  portal->OnClick();
  EXPECT_TRUE(portal->clicked);
  EXPECT_EQ(LastPayload(OverworldWorldChooser::EVENT_GO_TO_WORLD), "\"Overworld-2\"");
  EXPECT_EQ(portal->audioSource->clip, portal->clickAudioClip);
  // Leaving puts the light out although the level before stays finished, so `active` means that
  // the creature is here and the way is open.
  portal->OnTriggerExit(By(creature));
  EXPECT_FALSE(animator->GetBool("active"));
}

}  // namespace
