// What clips write: properties of the object and its children, by path and by field name.
#include <gtest/gtest.h>

#include "anim_probe.h"
#include "engine/base/log.h"

namespace glow::test {
namespace {

// Wraps the tracks in the smallest machine that plays them: one state A, entered by default, on
// one clip c. The loop flag goes on the state, the length on the clip.
std::string Clip(const std::string& tracks, float length = 1, bool loop = false) {
  return std::string(R"({"default": "A", "states": {"A": {"clip": "c", "loop": )") + (loop ? "true" : "false") +
         R"(}}, "clips": {"c": {"length": )" + std::to_string(length) + R"(, "tracks": [)" + tracks + "]}}}";
}

// Tracks are applied in the order listed, so the alpha track has the last word over the colour
// track. At 0.25 s the stepped colour still holds its first key, whose own alpha of about 0.5 is
// replaced by 0.75.
TEST(AnimClips, AChildsColourAndABehavioursFields) {
  AnimWorld w;
  SceneObject* glow = w.world.Make("Glow", w.world.Make("Body", w.root));
  auto* child = glow->AddComponent<AnimProbe>();
  child->tint = {0.2f, 0.4f, 0.6f, 1};
  w.Animate(Clip(R"({"path": "Body/Glow", "component": "AnimProbe", "property": "tint", "keys": [[0, "#ff000080"], [0.5, "#ff0000"]], "curve": "step"},
                    {"path": "Body/Glow", "component": "AnimProbe", "property": "tint.a", "keys": [[0, 1], [1, 0]]},
                    {"component": "AnimProbe", "property": "glow", "curve": "smooth", "keys": [[0, 0], [1, 10]]},
                    {"component": "AnimProbe", "property": "count", "keys": [[0, 0], [1, 10]]},
                    {"component": "AnimProbe", "property": "flag", "keys": [[0, false], [0.5, true]]},
                    {"component": "AnimProbe", "property": "offset.y", "keys": [[0, 0], [1, -4]]})"));
  w.world.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(child->tint.r, 1);  // the whole colour, stepped, then the alpha track over it
  EXPECT_NEAR(child->tint.a, 0.75f, 1e-3);
  // The smooth curve is t * t * (3 - 2t): at t = 0.25 that is 0.15625, so glow is about 1.56 where
  // a linear track would give 2.5.
  EXPECT_NEAR(w.probe->glow, 10 * (0.25f * 0.25f * (3 - 2 * 0.25f)), 1e-3);
  EXPECT_EQ(w.probe->count, 3);  // 2.5 rounds to the nearest whole
  EXPECT_FALSE(w.probe->flag);
  EXPECT_NEAR(w.probe->offset.y, -1, 1e-3);
  EXPECT_FLOAT_EQ(w.probe->offset.x, 0);
  // Now at 0.75 s: the flag's key at 0.5 has been passed, and alpha has fallen to 1 - 0.75.
  w.world.StepSeconds(0.5f);
  EXPECT_TRUE(w.probe->flag);
  EXPECT_NEAR(child->tint.a, 0.25f, 1e-3);
}

// A track writes just the channels it names. Position y and z keep the values set beforehand, and
// scale z stays 1 because the scale keys hold two numbers. Rotation keys are in degrees: halfway
// from 0 to 90 is 45.
TEST(AnimClips, TransformChannelsAndUntouchedOnes) {
  AnimWorld w;
  w.root->transform().SetLocalPosition({5, 6, 7});
  w.Animate(Clip(R"({"property": "position.x", "keys": [[0, 0], [1, 2]]},
                    {"property": "rotation", "keys": [[0, 0], [1, 90]]},
                    {"property": "scale", "keys": [[0, [1, 1]], [1, [3, 2]]]})"));
  w.world.StepSeconds(0.5f);
  const Transform& t = w.root->transform();
  EXPECT_NEAR(t.localPosition().x, 1, 1e-3);
  EXPECT_FLOAT_EQ(t.localPosition().y, 6);
  EXPECT_FLOAT_EQ(t.localPosition().z, 7);
  EXPECT_NEAR(t.localRotation().Angle(), 45, 1e-2);
  EXPECT_NEAR(t.localScale().x, 2, 1e-3);
  EXPECT_NEAR(t.localScale().y, 1.5f, 1e-3);
  EXPECT_FLOAT_EQ(t.localScale().z, 1);
}

// Unlike numbers, these values are written when a key is passed and not on each frame, so code may
// change them in between.
TEST(AnimClips, FlagsAndTextChangeOnlyAtTheirKeys) {
  AnimWorld w;
  SceneObject* light = w.world.Make("Light", w.root);
  w.Animate(Clip(R"({"path": "Light", "property": "active", "keys": [[0, false], [0.5, true]]},
                    {"component": "AnimProbe", "property": "enabled", "keys": [[0, true], [0.5, false]]},
                    {"component": "AnimProbe", "property": "label", "keys": [[0, "three"], [0.3, "two"], [0.6, "one"]]})"));
  w.world.Step();
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(w.probe->label, "three");
  w.probe->label = "changed by code";  // kept until the next key
  w.world.StepSeconds(0.2f);
  EXPECT_EQ(w.probe->label, "changed by code");
  // 1 + 12 + 9 frames make about 0.37 s, past the key at 0.3, which overwrites the text set by
  // code.
  w.world.StepSeconds(0.15f);
  EXPECT_EQ(w.probe->label, "two");
  // Twelve more frames reach about 0.57 s: past the keys at 0.5, but short of the label's key at
  // 0.6.
  w.world.StepSeconds(0.2f);
  EXPECT_TRUE(light->activeSelf());
  EXPECT_FALSE(w.probe->enabled());
}

TEST(AnimClips, ALoopingClipWrapsItsPose) {
  AnimWorld w;
  w.Animate(Clip(R"({"component": "AnimProbe", "property": "glow", "keys": [[0, 0], [1, 1]]})", 1, true));
  // Two whole passes and a quarter: the pose is that of 0.25 s, not the clip's end.
  w.world.StepSeconds(2.25f);
  EXPECT_NEAR(w.probe->glow, 0.25f, 1e-3);
}

// Two ways to stop are tried in turn, first the component disabled on an active object, then the
// component enabled on an inactive one. In both glow must stay at the 0.5 reached before, neither
// advancing nor falling back to its start value.
TEST(AnimClips, ADisabledAnimatorHoldsItsPose) {
  AnimWorld w;
  Animator* a = w.Animate(Clip(R"({"component": "AnimProbe", "property": "glow", "keys": [[0, 0], [1, 1]]})"));
  w.world.StepSeconds(0.5f);
  a->SetEnabled(false);
  w.world.StepSeconds(0.3f);
  EXPECT_NEAR(w.probe->glow, 0.5f, 1e-3);
  w.root->SetActive(false);
  a->SetEnabled(true);
  w.world.StepSeconds(0.3f);
  EXPECT_NEAR(w.probe->glow, 0.5f, 1e-3);
}

// The three speeds multiply: 2 of the animator, 0.5 of the state and 2 from its parameter m. Half
// a second thus plays 0.5 * 2 * 0.5 * 2 = 1 second of the 4 second clip, which is 0.25 of its
// length.
TEST(AnimClips, SpeedOfTheAnimatorAndOfTheState) {
  AnimWorld w;
  Animator* a = w.Animate(R"({"parameters": {"m": {"type": "float", "default": 2}}, "default": "A",
    "states": {"A": {"clip": "c", "speed": 0.5, "speedParam": "m"}},
    "clips": {"c": {"length": 4, "tracks": [{"component": "AnimProbe", "property": "glow", "keys": [[0, 0], [4, 4]]}]}}})");
  a->speed = 2;
  w.world.StepSeconds(0.5f);
  EXPECT_NEAR(w.probe->glow, 1, 1e-3);
  EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-4);
  // One zero factor stops the clip where it is, whatever the other two are.
  a->SetFloat("m", 0);
  w.world.StepSeconds(0.5f);
  EXPECT_NEAR(w.probe->glow, 1, 1e-3);
}

TEST(AnimClips, LayersMixByTheirWeight) {
  AnimWorld w;
  w.probe->glow = 100;  // not seen: the base layer sets glow
  Animator* a = w.Animate(R"({
    "layers": [
      {"name": "Base", "states": {"A": {"clip": "low"}}},
      {"name": "Player", "weight": 0, "states": {"B": {"clip": "high"}}}],
    "clips": {
      "low": {"tracks": [{"component": "AnimProbe", "property": "glow", "keys": [[0, 2]]},
                         {"component": "AnimProbe", "property": "label", "keys": [[0, "base"]]}]},
      "high": {"tracks": [{"component": "AnimProbe", "property": "glow", "keys": [[0, 10]]},
                          {"component": "AnimProbe", "property": "label", "keys": [[0, "player"]]}]}}})");
  // Layers are numbered in the order listed, from 0. Fatal, because the index 1 is used below.
  ASSERT_EQ(a->LayerIndex("Player"), 1);
  w.world.Step();
  EXPECT_FLOAT_EQ(w.probe->glow, 2);
  EXPECT_EQ(w.probe->label, "base");
  a->SetLayerWeight(1, 0.25f);
  w.world.Step();
  // Numbers blend from the layer below: 2 + (10 - 2) * 0.25 = 4. Text cannot blend, so the upper
  // layer's label already wins at a quarter weight.
  EXPECT_FLOAT_EQ(w.probe->glow, 4);
  EXPECT_EQ(w.probe->label, "player");
  a->SetLayerWeight(1, 1);
  w.world.Step();
  EXPECT_FLOAT_EQ(w.probe->glow, 10);
}

TEST(AnimClips, AMissingTargetIsReportedOnceAndTheRestPlays) {
  AnimWorld w;
  w.Animate(Clip(R"({"path": "Nowhere", "property": "active", "keys": [[0, false]]},
                    {"component": "AnimProbe", "property": "glow", "keys": [[0, 0], [1, 1]]})"));
  // Thirty frames with a missing target must still leave a single error line. The count can be
  // exact because creating the world clears the log.
  w.world.StepSeconds(0.5f);
  EXPECT_NEAR(w.probe->glow, 0.5f, 1e-3);
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_NE(ErrorLines()[0].text.find("'Nowhere'"), std::string::npos);
}

// The child is made after the controller is set but before the first frame. Finding it without an
// error shows that paths are resolved when the state starts, not when the machine is attached.
TEST(AnimClips, ChildrenMadeAfterTheAnimatorAreFoundWhenAStateStarts) {
  AnimWorld w;
  Animator* a = w.Animate(Clip(R"({"path": "Late", "component": "AnimProbe", "property": "glow", "keys": [[0, 7]]})"));
  auto* late = w.world.Make("Late", w.root)->AddComponent<AnimProbe>();
  (void)a;
  w.world.Step();
  EXPECT_FLOAT_EQ(late->glow, 7);
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace glow::test
