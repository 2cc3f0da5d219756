// Clip events: each fires once per pass of its time, in time order, whatever the frame step.
#include <gtest/gtest.h>

#include "anim_probe.h"
#include "engine/base/log.h"

namespace glow::test {
namespace {

using Calls = std::vector<std::string>;

// One state playing clip "c" (loop or not) of length 1 with the given events.
std::string OneClip(const std::string& events, bool loop) {
  // The parameter s scales the state's speed, starting at 1. Tests set it to run the clip faster
  // or backwards without changing the frame step.
  return std::string(R"({"parameters": {"s": {"type": "float", "default": 1}}, "default": "A", "states": {"A": {"clip": "c", "speedParam": "s", "loop": )") +
         (loop ? "true" : "false") + R"(}},
    "clips": {"c": {"length": 1, "events": [)" + events + "]}}}";
}

// Both ends of the clip count as passed: time 0 on the first frame, and time 1 on arriving at the
// end. Holding there for another second must not fire Hit again.
TEST(AnimEvents, AtTimeZeroFireOnEntryAndAtTheEndOnce) {
  AnimWorld w;
  w.Animate(OneClip(R"({"time": 0, "call": "Ping"}, {"time": 1, "call": "Hit"})", false));
  w.world.Step();
  EXPECT_EQ(AnimProbe::calls, Calls{"Ping"});
  w.world.StepSeconds(2);  // well past the end: the clip holds there
  EXPECT_EQ(AnimProbe::calls, (Calls{"Ping", "Hit"}));
}

// The events are listed out of order on purpose: 0.2 stands before 0.1, yet they fire by time. The
// one at 0.9 lies beyond the 0.32 s step and stays silent.
TEST(AnimEvents, ALargeStepFiresEveryEventItJumpsOverInTimeOrder) {
  AnimWorld w;
  w.Animate(OneClip(R"({"time": 0.2, "call": "TakeInt", "int": 2}, {"time": 0.1, "call": "TakeInt", "int": 1},
                       {"time": 0.3, "call": "TakeInt", "int": 3}, {"time": 0.9, "call": "Hit"})", false));
  w.world.Step(1, 0.32f);
  EXPECT_EQ(AnimProbe::calls, (Calls{"TakeInt 1", "TakeInt 2", "TakeInt 3"}));
}

TEST(AnimEvents, LoopingClipFiresOncePerPassAcrossTheLoopPoint) {
  AnimWorld w;
  Animator* a = w.Animate(OneClip(R"({"time": 0, "call": "Ping"}, {"time": 0.5, "call": "Hit"})", true));
  w.world.StepSeconds(2.4f);  // passes 0, 0.5, 1.0, 1.5, 2.0
  EXPECT_EQ(AnimProbe::calls, (Calls{"Ping", "Hit", "Ping", "Hit", "Ping"}));
  AnimProbe::calls.clear();
  // The clip stands at 2.4 passes and moves on by 8 / 3 to about 5.07, meeting 2.5, 3, 3.5, 4, 4.5
  // and 5: three Hits and three Pings, in turn.
  a->SetFloat("s", 8);  // 8 passes a second: one step of 1/3 s runs 2.67 passes
  w.world.Step(1, 1.0f / 3.0f);
  EXPECT_EQ(AnimProbe::calls, (Calls{"Hit", "Ping", "Hit", "Ping", "Hit", "Ping"}));
}

TEST(AnimEvents, PlayingBackwardsFiresInTheOrderMet) {
  AnimWorld w;
  Animator* a = w.Animate(OneClip(R"({"time": 0.25, "call": "TakeInt", "int": 1}, {"time": 0.75, "call": "TakeInt", "int": 2})", true));
  w.world.StepSeconds(0.1f);
  a->SetFloat("s", -1);
  // Only 0.75 lies on that way back. The event at 0.25 is met neither going forward to 0.1 nor
  // coming back to 0.6.
  w.world.StepSeconds(0.5f);  // from 0.1 back over the loop point to 0.6 of the pass before
  EXPECT_EQ(AnimProbe::calls, Calls{"TakeInt 2"});
}

// All five events share time 0, so this also pins down that events of equal time fire in the order
// listed. The float reads 0.250000 because std::to_string writes six decimals.
TEST(AnimEvents, ArgumentsOfEveryKindReachTheOperation) {
  AnimWorld w;
  w.Animate(OneClip(R"({"time": 0, "call": "TakeBool", "bool": true}, {"time": 0, "call": "TakeInt", "int": -7},
                       {"time": 0, "call": "TakeFloat", "float": 0.25}, {"time": 0, "call": "TakeText", "string": "Player"},
                       {"time": 0, "call": "Hit"})", false));
  w.world.Step();
  EXPECT_EQ(AnimProbe::calls, (Calls{"TakeBool true", "TakeInt -7", "TakeFloat 0.250000", "TakeText Player", "Hit"}));
}

TEST(AnimEvents, ASoundArgumentArrivesAsItsClip) {
  AnimWorld w;
  w.Animate(OneClip(R"({"time": 0, "call": "TakeSound", "sound": "gui_click"})", false));
  w.world.Step();
  // The probe notes "none" for a null clip, so the name shows that a real one arrived.
  EXPECT_EQ(AnimProbe::calls, Calls{"TakeSound gui_click"});
}

TEST(AnimEvents, AHandlerThatMovesTheMachineOnEndsTheOldStatesEvents) {
  AnimWorld w;
  Animator* a = w.Animate(R"({"default": "A", "states": {"A": {"clip": "a"}, "B": {"clip": "b"}},
    "clips": {"a": {"length": 1, "events": [{"time": 0.1, "call": "JumpTo", "string": "B"},
                                           {"time": 0.2, "call": "TakeInt", "int": 1}]},
              "b": {"length": 1, "events": [{"time": 0, "call": "Ping"}]}}})");
  // One step passes both 0.1 and 0.2, but the handler at 0.1 calls Play from inside the event. The
  // rest of A's events are dropped, and B's event at time 0 fires within the same step.
  w.world.Step(1, 0.3f);
  EXPECT_EQ(AnimProbe::calls, (Calls{"JumpTo B", "Ping"}));
  EXPECT_EQ(a->currentState(), "B");
}

TEST(AnimEvents, NoReceiverIsLoggedAndPlayGoesOn) {
  AnimWorld w;
  Animator* a = w.Animate(OneClip(R"({"time": 0.1, "call": "NobodyHasThis"}, {"time": 0.2, "call": "Hit"})", false));
  w.world.StepSeconds(0.5f);
  // An event nobody handles costs one error line and does not hold up the ones after it.
  EXPECT_EQ(AnimProbe::calls, Calls{"Hit"});
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_NE(ErrorLines()[0].text.find("NobodyHasThis"), std::string::npos);
  EXPECT_EQ(a->currentState(), "A");
}

TEST(AnimEvents, ADisabledAnimatorFiresNothingAndGoesOnFromWhereItWas) {
  AnimWorld w;
  Animator* a = w.Animate(OneClip(R"({"time": 0.5, "call": "Hit"})", false));
  w.world.StepSeconds(0.25f);
  a->SetEnabled(false);
  w.world.StepSeconds(1);
  EXPECT_TRUE(AnimProbe::calls.empty());
  a->SetEnabled(true);
  // The disabled second does not count: 0.25 + 0.2 = 0.45, just short of the event. The next 0.1 s
  // carries the clip past 0.5.
  w.world.StepSeconds(0.2f);
  EXPECT_TRUE(AnimProbe::calls.empty());
  w.world.StepSeconds(0.1f);
  EXPECT_EQ(AnimProbe::calls, Calls{"Hit"});
}

}  // namespace
}  // namespace glow::test
