// Scene files and prefabs: what they build, and the errors broken ones give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/assets.h"
#include "engine/scene/scene_loader.h"
#include "probe.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// Loads scene texts against a private assets folder and checks the built objects or the first
// error. SetUp points the global assets root at a temporary folder that holds one prefab, Lamp,
// and TearDown puts the old root back. Tests add further prefabs with WritePrefab before they call
// Load, since a scene text names prefabs that are read from that folder. Load hands back either a
// finished scene or a list of errors, and the Probe components in the scene write their engine
// calls to the shared g_calls.
class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.Clear();
    // The root is global to the process, so it is kept here for TearDown to restore.
    savedRoot_ = AssetsRoot();
    root_ = TempDir("assets");
    // An ofstream does not create folders; without this one, the prefab files would silently not
    // be written.
    std::filesystem::create_directories(root_ + "/prefabs");
    SetAssetsRoot(root_);
    // Tests reuse prefab names with their own contents, so a prefab cached under another root must
    // not be served here.
    ClearPrefabCache();
    WritePrefab("Lamp", R"({"name": "Lamp", "tag": "Loader",
      "components": [{"type": "Probe", "label": "lamp", "value": 1, "target": "bulb"}],
      "children": [{"id": "bulb", "name": "Bulb", "components": [{"type": "Probe", "label": "bulb"}]}]})");
  }
  void TearDown() override {
    SetAssetsRoot(savedRoot_);
    ClearPrefabCache();
  }
  // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
  // is complete before a load reads it.
  void WritePrefab(const std::string& name, const std::string& text) {
    std::ofstream(root_ + "/prefabs/" + name + ".json") << text;
  }
  // The name "test.json" is what scene errors start with. A broken text leaves `scene` null, hence
  // the check before EndBuild. When this returns, active objects have had Awake and OnEnable, with
  // no engine step taken.
  SceneLoadResult Load(const std::string& text) {
    auto r = LoadSceneFromText(text, "test.json", "Test");
    if (r.scene) r.scene->EndBuild();
    return r;
  }
  std::string root_, savedRoot_;
};

// Shows the three ways to write a reference: "b" is an id, "lamp/Bulb" is an id followed by a
// child's name, and "/Level/Deep" is a path of names from the top of the scene. For a field that
// holds a component, as `other` does, the reference names the object and the component is looked
// up on it.
TEST_F(SceneFiles, BuildsObjectsFieldsReferencesAndPrefabCopies) {
  auto r = Load(R"({"objects": [
    {"id": "a", "name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": 90, "scale": 2,
     "components": [{"type": "Probe", "label": "a", "value": 5, "speed": 2.5, "text": "hi",
                     "target": "lamp/Bulb", "other": "b", "targets": ["b", "/Level/Deep"],
                     "spawn": "prefab:Lamp"}]},
    {"id": "b", "name": "B", "active": false, "components": [{"type": "Probe", "label": "b", "enabled": false}]},
    {"name": "Level", "children": [{"name": "Deep"}]},
    {"id": "lamp", "prefab": "Lamp", "position": [5, 0],
     "components": [{"type": "Probe", "value": 9}],
     "override": {"Bulb": {"active": false}},
     "children": [{"name": "Extra"}]}
  ]})");
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  Scene& s = *r.scene;
  SceneObject* a = s.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(a->transform().angle(), 90, 1e-4);
  auto* p = a->GetComponent<Probe>();
  EXPECT_EQ(p->value, 5);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->text, "hi");
  EXPECT_EQ(p->target.get(), s.Find("Lamp/Bulb"));
  EXPECT_EQ(p->other.get(), s.Find("B")->GetComponent<Probe>());
  // Must stop the test on a wrong size, because the next line indexes the list.
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[1].get(), s.Find("Level/Deep"));
  EXPECT_EQ(p->spawn.prefab, "Lamp");
  EXPECT_FALSE(s.Find("B")->activeSelf());
  EXPECT_FALSE(s.Find("B")->GetComponent<Probe>()->enabled());

  SceneObject* lamp = s.Find("Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->tag(), "Loader");
  EXPECT_EQ(lamp->GetComponents<Probe>().size(), 1u);  // overridden, not added
  EXPECT_EQ(lamp->GetComponent<Probe>()->value, 9);
  // The copy in the scene sets only `value`, so the label still comes from the prefab.
  EXPECT_EQ(lamp->GetComponent<Probe>()->label, "lamp");
  EXPECT_EQ(lamp->GetComponent<Probe>()->target.get(), s.Find("Lamp/Bulb"));  // prefab-local id
  EXPECT_FALSE(s.Find("Lamp/Bulb")->activeSelf());
  EXPECT_NE(s.Find("Lamp/Extra"), nullptr);
  // Creation steps: in file order, inactive objects and their children wait.
  EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "lamp.Awake", "lamp.OnEnable"}));
}

TEST_F(SceneFiles, BrokenFilesGiveAClearError) {
  // Neither this prefab nor the scene entry using it gives a name, so the error calls the object
  // 'Broken' after the prefab.
  WritePrefab("Broken", R"({"components": [{"type": "Probe", "value": "x"}]})");
  // The largest double is about 1.8e308, so the parser itself fails. Column 15 in the expected
  // error is the first digit of the number, counted from 1.
  WritePrefab("Huge", R"({"position": [1e309, 0]})");
  struct Case {
    const char* text;
    const char* expected;  // part of the first error
  };
  // Numbers fail at two stages. 1e400 fits no double and is a JSON error with line and column;
  // 1e39 is a fine double but above the float limit of about 3.4e38, so the error names the field
  // instead. In the same way 5000000000 parses but exceeds the int maximum of 2147483647.
  const Case cases[] = {
      {R"({"objects": [ {"name": "A",, } ]})", "test.json: invalid JSON at line 1, column 28"},
      {"{\"objects\": [\n  {\"name\": \"A\"}\n  {\"name\": \"B\"}]}", "line 3"},
      {R"({"things": []})", "a scene file is an object with a list \"objects\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "object 'A', component Nope: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speeed": 1}]}]})", "object 'A', component Probe, field 'speeed': unknown field (Probe has: label, value"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})", "field 'speed': expected a number, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": 1.5}]}]})", "field 'value': expected a whole number"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "target": "ghost"}]}]}]})", "object 'A/B', component Probe, field 'target': unresolved reference \"ghost\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "/A"}]}, {"name": "B"}]})", ""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "b"}]}, {"id": "b", "name": "B"}]})", "object 'B' has no component of the type this field needs"},
      {R"({"objects": [{"name": "A", "tag": "Nonsense"}]})", "field 'tag': unknown tag \"Nonsense\""},
      {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "unknown layer \"Nowhere\""},
      {R"({"objects": [{"name": "A", "position": [1]}]})", "field 'position': expected [x, y] or [x, y, z]"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A': unknown key \"colour\""},
      {R"({"objects": [{"prefab": "Missing"}]})", "no prefab named 'Missing'"},
      {R"({"objects": [{"prefab": "Broken"}]})", "prefabs/Broken.json: object 'Broken', component Probe, field 'value': expected a whole number"},
      {R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "B"}]})", "the id \"x\" is used twice"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "prefab:Nope"}]}]})", "no prefab named 'Nope'"},
      {R"({"objects": [{"prefab": "Lamp", "override": {"Nope": {"active": false}}}]})", "the prefab has no child \"Nope\""},
      // Numbers no double holds, and numbers the field cannot hold, are errors at their place.
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e400}]}]})", "test.json: invalid JSON at line 1, column 70: number overflow parsing '1e400'"},
      {"{\"objects\": [\n{\"name\": \"A\", \"position\": [-1e400, 0]}]}", "invalid JSON at line 2, column 28: number overflow parsing '-1e400'"},
      {R"({"objects": [{"prefab": "Huge"}]})", "prefabs/Huge.json: invalid JSON at line 1, column 15: number overflow parsing '1e309'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": 5000000000}]}]})", "field 'value': 5000000000 is out of range for this field (-2.14748e+09 to 2.14748e+09)"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": -5000000000}]}]})", "field 'value': -5000000000 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": 18446744073709551615}]}]})", "field 'value': 18446744073709551615 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e39}]}]})", "field 'speed': 1e+39 is out of range"},
      {R"({"objects": [{"name": "A", "scale": [1e39, 1]}]})", "field 'scale': 1e+39 is out of range"},
  };
  for (const Case& c : cases) {
    auto r = Load(c.text);
    // An empty expectation marks a text that must load: there `other` is "/A", the object's own
    // Probe. That Probe does wake up, so its calls are cleared to keep the final check on g_calls
    // about broken files only. The scene goes first, so that calls logged during its teardown
    // would be cleared as well.
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(r.errors.empty()) << c.text;
      r.scene.reset();
      g_calls.Clear();
      continue;
    }
    ASSERT_FALSE(r.errors.empty()) << c.text;
    EXPECT_EQ(r.scene, nullptr);
    // Compares a fragment with the first error only; further errors in the list do not matter.
    EXPECT_NE(r.errors.front().find(c.expected), std::string::npos) << "got: " << r.errors.front();
  }
  // Nothing of a broken file ever ran.
  EXPECT_TRUE(g_calls.calls.empty());
}

// However many copies of itself a prefab holds, and however far round the loop goes.
TEST_F(SceneFiles, APrefabThatContainsItselfIsAnErrorNotACrash) {
  WritePrefab("Loop", R"({"children": [{"prefab": "Loop"}]})");
  // Two copies per level would double with each round, 2, 4, 8 and so on, if the loader did not
  // stop at the first repeat.
  WritePrefab("Twice", R"({"children": [{"prefab": "Twice"}, {"prefab": "Twice"}]})");
  // The loop closes inside Pong, so the error names Pong.json and the object path 'Ping/Pong',
  // while the chain starts at Ping. Lamp comes first and shows that a harmless sibling does not
  // hide the loop.
  WritePrefab("Ping", R"({"children": [{"prefab": "Lamp"}, {"prefab": "Pong"}]})");
  WritePrefab("Pong", R"({"children": [{"prefab": "Ping"}]})");
  const std::pair<const char*, const char*> cases[] = {
      {"Loop", "prefabs/Loop.json: object 'Loop': the prefab 'Loop' contains itself (Loop -> Loop)"},
      {"Twice", "prefabs/Twice.json: object 'Twice': the prefab 'Twice' contains itself (Twice -> Twice)"},
      {"Ping", "prefabs/Pong.json: object 'Ping/Pong': the prefab 'Ping' contains itself (Ping -> Pong -> Ping)"},
  };
  for (const auto& [prefab, expected] : cases) {
    // Puts the name between two raw strings: for Loop the text becomes {"objects": [{"prefab":
    // "Loop"}]}.
    auto r = Load(std::string(R"({"objects": [{"prefab": ")") + prefab + R"("}]})");
    ASSERT_FALSE(r.errors.empty()) << prefab;
    EXPECT_NE(r.errors.front().find(expected), std::string::npos) << r.errors.front();
  }
}

// Wiring that passes a message on and comes back round would recurse without end.
TEST_F(SceneFiles, WiringThatLeadsBackRoundIsRefused) {
  // A loop means an object reached again along its own chain, not merely reached twice. In the
  // second case B lists C first, which leads nowhere, and the search must still go on to A. In the
  // last case C is reached both from A and through B, yet each way ends at D, which has no Relay.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"id": "a", "name": "A", "components": [{"type": "Relay", "next": ["a"]}]}])",
       "test.json: object 'A', component Relay, field 'next': the wiring leads back round (A -> A), so 'Pass' would be passed on without end"},
      {R"([{"id": "a", "name": "A", "components": [{"type": "Relay", "next": ["b"]}]},
          {"id": "b", "name": "B", "components": [{"type": "Relay", "next": ["c", "a"]}]},
          {"id": "c", "name": "C", "components": [{"type": "Relay"}]}])",
       "object 'A', component Relay, field 'next': the wiring leads back round (A -> B -> A)"},
      // A chain and a fan that meet again are fine.
      {R"([{"id": "a", "name": "A", "components": [{"type": "Relay", "next": ["b", "c"]}]},
          {"id": "b", "name": "B", "components": [{"type": "Relay", "next": ["c"]}]},
          {"id": "c", "name": "C", "components": [{"type": "Relay", "next": ["d"]}]},
          {"id": "d", "name": "D", "components": [{"type": "Probe"}]}])", ""},
  };
  for (const auto& [objects, expected] : cases) {
    auto r = Load(std::string(R"({"objects": )") + objects + "}");
    // Tests the first character: an empty string holds only its terminating zero.
    if (!*expected) {
      EXPECT_TRUE(r.errors.empty()) << r.errors.front();
      continue;
    }
    // A loop through A and B could be told from either end, but it must be reported once.
    ASSERT_EQ(r.errors.size(), 1u) << objects;
    EXPECT_NE(r.errors.front().find(expected), std::string::npos) << r.errors.front();
  }
}

TEST_F(SceneFiles, ACopyOverridesAPrefabsListOfReferencesWithALongerOrShorterOne) {
  // The prefab's list has two entries, so a list of four and a list of one show that the copy's
  // list replaces it whole, neither merged with it nor padded from it.
  WritePrefab("Relay", R"({"name": "Relay",
    "components": [{"type": "Probe", "label": "relay", "targets": ["relayA", "relayB"]}],
    "children": [{"id": "relayA", "name": "A"}, {"id": "relayB", "name": "B"}]})");
  // Each copy has a child called B, so a path from the top, such as "/Longer/B", says which one is
  // meant. The path uses the copy's name, which replaces the prefab's own name "Relay".
  auto r = Load(R"({"objects": [
    {"name": "Longer", "prefab": "Relay", "components": [{"type": "Probe", "targets": ["x", "y", "z", "/Longer/B"]}],
     "children": [{"id": "x", "name": "X"}, {"id": "y", "name": "Y"}, {"id": "z", "name": "Z"}]},
    {"name": "Shorter", "prefab": "Relay", "components": [{"type": "Probe", "targets": ["/Shorter/B"]}]}
  ]})");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  Scene& s = *r.scene;
  const auto& longer = s.Find("Longer")->GetComponent<Probe>()->targets;
  ASSERT_EQ(longer.size(), 4u);
  EXPECT_EQ(longer[0].get(), s.Find("Longer/X"));
  EXPECT_EQ(longer[2].get(), s.Find("Longer/Z"));
  EXPECT_EQ(longer[3].get(), s.Find("Longer/B"));
  const auto& shorter = s.Find("Shorter")->GetComponent<Probe>()->targets;
  ASSERT_EQ(shorter.size(), 1u);
  EXPECT_EQ(shorter[0].get(), s.Find("Shorter/B"));
}

TEST_F(SceneFiles, TemplateCopiesRemapReferencesIntoTheCopy) {
  // One reference points inside the template ("t/Eye") and one outside it ("outside"); copying has
  // to treat them differently. The template is inactive, so its Probe has not woken up when it is
  // copied.
  auto r = Load(R"({"objects": [
    {"id": "t", "name": "Template", "active": false,
     "components": [{"type": "Probe", "label": "t", "value": 3, "target": "t/Eye", "other": "outside"}],
     "children": [{"name": "Eye"}]},
    {"id": "outside", "name": "Outside", "components": [{"type": "Probe", "label": "o"}]}
  ]})");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  TestWorld world;
  // The engine takes over the scene here, so from now on it is reached through `world` and no
  // longer through `r`.
  world.engine.SetScene(std::move(r.scene));
  Scene& s = world.scene();
  SceneObject* t = s.Find("Template");
  t->GetComponent<Probe>()->received = 42;  // run-time state is not copied
  SceneObject* copy = s.Instantiate(*t, Vec3{4, 0, 0}, Quat{});
  ASSERT_NE(copy, nullptr);
  // The copy takes over the template's inactive state, so a caller has to activate it.
  EXPECT_FALSE(copy->activeSelf());
  auto* p = copy->GetComponent<Probe>();
  EXPECT_EQ(p->value, 3);
  EXPECT_EQ(p->received, 0);
  // The inner reference now leads to the copy's own Eye, while `other` below still leads to the
  // one Outside object.
  EXPECT_EQ(p->target.get(), copy->Find("Eye"));
  EXPECT_NE(p->target.get(), t->Find("Eye"));
  EXPECT_EQ(p->other.get(), s.Find("Outside")->GetComponent<Probe>());
  EXPECT_EQ(copy->transform().position(), (Vec3{4, 0, 0}));
  // Loading already logged the calls of Outside's Probe, so they are dropped to leave only those
  // of the activation. The label "t" in them is the copied one.
  g_calls.Clear();
  copy->SetActive(true);
  EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));

  // Here the template is named as a prefab, and the second argument becomes the parent. Its "bulb"
  // reference must resolve within this new lamp.
  SceneObject* lamp = s.Instantiate(TemplateRef{"Lamp", {}}, copy);
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->parent(), copy);
  EXPECT_EQ(lamp->GetComponent<Probe>()->target.get(), lamp->Find("Bulb"));
  // An unknown prefab name gives null at run time, unlike in a scene file, where it is a load
  // error.
  EXPECT_EQ(s.Instantiate(TemplateRef{"Nope", {}}), nullptr);
}

}  // namespace
}  // namespace glow::test
