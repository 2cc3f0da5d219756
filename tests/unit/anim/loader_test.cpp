// Broken state machine files give one clear error naming the item at fault.
#include <gtest/gtest.h>

#include "anim_probe.h"

namespace glow::test {
namespace {

// One broken file and a fragment its message must contain. The fragment may sit anywhere in the
// message, so a row spells out only the part that names the fault.
struct BrokenCase {
  const char* text;
  const char* error;
};

// Each text is parsed from memory under the name "broken", so no file is needed on disk. A row is
// valid up to the one thing it gets wrong. In the track with keys [0, [1, 2]] and [1, 3], the
// first key gives two values and the second gives one, so the second is blamed as keys[1].
TEST(AnimLoader, BrokenFilesNameWhatIsWrong) {
  const BrokenCase cases[] = {
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "Z"}]})", "transitions[0].to: no state named \"Z\""},
      {R"({"states": {}})", "states: needs at least one state"},
      {R"({"states": {"A": {"clip": "nope"}}})", "states.A.clip: no clip named \"nope\""},
      {R"({"parameters": {"n": "number"}, "states": {"A": {}}})", "parameters.n: unknown parameter type \"number\""},
      {R"({"parameters": {"x": "float"}, "states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": [["x", "==", 1]]}]})",
       "when[0]: float parameters compare with > or <"},
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": [["ghost"]]}]})", "no parameter named \"ghost\""},
      {R"({"states": {"A": {}}, "clips": {"c": {"tracks": [{"component": "NoSuchThing", "property": "x", "keys": [[0, 1]]}]}}})",
       "clips.c.tracks[0]: no component type \"NoSuchThing\""},
      {R"({"states": {"A": {}}, "clips": {"c": {"tracks": [{"component": "AnimProbe", "property": "nothing", "keys": [[0, 1]]}]}}})",
       "AnimProbe has no field \"nothing\""},
      {R"({"states": {"A": {}}, "clips": {"c": {"tracks": [{"property": "glow", "keys": [[0, 1]]}]}}})", "needs a \"component\""},
      {R"({"states": {"A": {}}, "clips": {"c": {"tracks": [{"property": "position.q", "keys": [[0, 1]]}]}}})", "has no channel \"q\""},
      {R"({"states": {"A": {}}, "clips": {"c": {"tracks": [{"property": "position", "keys": [[0, [1, 2]], [1, 3]]}]}}})",
       "keys[1]: every key of a track gives the same number of values"},
      {R"({"states": {"A": {}}, "clips": {"c": {"tracks": [{"property": "rotation", "keys": [[0, [1, 2]]]}]}}})", "gives 2 values; the property has 1"},
      {R"({"states": {"A": {}}, "clips": {"c": {"events": [{"time": 0, "call": "X", "int": 1, "bool": true}]}}})", "at most one argument"},
      {R"({"states": {"A": {}}, "clips": {"c": {"events": [{"time": 0, "call": "X", "sound": "no_such_sound"}]}}})",
       "events[0].sound: no sound named \"no_such_sound\""},
      {R"({"states": {"A": {"clip": "c", "loop": true}}, "clips": {"c": {}}})", "loops the clip \"c\", which has no length"},
      {R"({"states": {"A": {}}, "clips": {"c": {"length": 0.5, "events": [{"time": 1, "call": "X"}]}}})", "shorter than its last key"},
      {R"({"states": [1, 2]})", "states: expected an object, got a list"},
      {R"({"states": {"A": {}},)", "anim/broken.json: "},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseAnimController(c.text, "broken", error)) << c.text;
    // A plain search, because the file name, and often a path such as transitions[0], stands
    // before the expected fragment.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // rfind with position 0 can match only at the very start, so this is a starts-with check. The
    // last row expects nothing beyond this prefix, which leaves the wording of a JSON syntax error
    // open.
    EXPECT_EQ(error.rfind("anim/broken.json: ", 0), 0u) << error;
  }
}

// The name goes in without folder or extension, and the message must give the path built from it,
// so a misspelt name can be told from a misplaced file.
TEST(AnimLoader, AMissingFileSaysWhereItWasLookedFor) {
  std::string error;
  EXPECT_FALSE(LoadAnimController("no_such_machine", error));
  EXPECT_NE(error.find("assets/anim/no_such_machine.json"), std::string::npos);
}

}  // namespace
}  // namespace glow::test
