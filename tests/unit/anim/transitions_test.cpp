// Which transitions a state machine takes, and when.
#include <gtest/gtest.h>

#include <functional>

#include "anim_probe.h"
#include "engine/base/log.h"

namespace glow::test {
namespace {

// One parameter of each kind, written as a bare JSON member without braces. Whoever uses it puts
// "{" before it and continues with a comma.
const char* kParams = R"("parameters": {"on": "bool", "n": "int", "x": "float", "go": "trigger"})";

// Builds a machine with a single transition from A to B. The text in when lands inside the list
// brackets, so it can hold several conditions parted by commas, or none. The text in extra lands
// after that list but inside the transition, so it must begin with a comma, as in , "exitTime": 5.
std::string TwoStates(const std::string& when, const std::string& extra = "") {
  return std::string("{") + kParams + R"(, "default": "A", "states": {"A": {}, "B": {}},
    "transitions": [{"from": "A", "to": "B", "when": [)" + when + "]" + extra + "}]}";
}

// A condition list, the parameter changes made before the only step, and whether that step should
// move the machine from A to B.
struct ConditionCase {
  const char* when;
  std::function<void(Animator&)> set;
  bool leaves;
};

// Comparisons are tried on the limit as well as past it: n > 3 holds for 4 but not for 3, and x >
// 0.5 holds for 0.51 but not for 0.5. The rows with an empty setter show the starting values,
// false for a bool and unset for a trigger. The last two rows show that all conditions in a list
// must hold together.
TEST(AnimTransitions, ConditionsOnEachKindOfParameter) {
  const ConditionCase cases[] = {
      {R"(["on", true])", [](Animator& a) { a.SetBool("on", true); }, true},
      {R"(["on", true])", [](Animator& a) { a.SetBool("on", false); }, false},
      {R"(["on", false])", [](Animator&) {}, true},
      {R"(["on"])", [](Animator& a) { a.SetBool("on", true); }, true},
      {R"(["n", "==", 3])", [](Animator& a) { a.SetInteger("n", 3); }, true},
      {R"(["n", "==", 3])", [](Animator& a) { a.SetInteger("n", 2); }, false},
      {R"(["n", "!=", 3])", [](Animator& a) { a.SetInteger("n", 3); }, false},
      {R"(["n", ">", 3])", [](Animator& a) { a.SetInteger("n", 4); }, true},
      {R"(["n", ">", 3])", [](Animator& a) { a.SetInteger("n", 3); }, false},
      {R"(["n", "<", 0])", [](Animator& a) { a.SetInteger("n", -1); }, true},
      {R"(["x", ">", 0.5])", [](Animator& a) { a.SetFloat("x", 0.51f); }, true},
      {R"(["x", ">", 0.5])", [](Animator& a) { a.SetFloat("x", 0.5f); }, false},
      {R"(["x", "<", 0.5])", [](Animator& a) { a.SetFloat("x", 0.49f); }, true},
      {R"(["go"])", [](Animator& a) { a.SetTrigger("go"); }, true},
      {R"(["go"])", [](Animator&) {}, false},
      {R"(["on", true], ["n", "==", 1])", [](Animator& a) { a.SetBool("on", true); }, false},
      {R"(["on", true], ["n", "==", 1])", [](Animator& a) { a.SetBool("on", true); a.SetInteger("n", 1); }, true},
  };
  for (const auto& c : cases) {
    // A new world for each row, so no parameter or state carries over from the row before.
    AnimWorld w;
    Animator* a = w.Animate(TwoStates(c.when));
    c.set(*a);
    w.world.Step();
    EXPECT_EQ(a->currentState(), c.leaves ? "B" : "A") << c.when;
  }
}

// Both directions wait for the same trigger, so a trigger that outlived its transition would send
// the machine back to A, in the same step or a later one.
TEST(AnimTransitions, TriggerIsConsumedByTheTransitionItFires) {
  AnimWorld w;
  Animator* a = w.Animate(std::string("{") + kParams + R"(, "default": "A", "states": {"A": {}, "B": {}},
    "transitions": [{"from": "A", "to": "B", "when": [["go"]]}, {"from": "B", "to": "A", "when": [["go"]]}]})");
  a->SetTrigger("go");
  w.world.Step();
  EXPECT_EQ(a->currentState(), "B");  // not straight back to A: the trigger went with the first
  w.world.Step(3);
  EXPECT_EQ(a->currentState(), "B");
  a->SetTrigger("go");
  w.world.Step();
  EXPECT_EQ(a->currentState(), "A");
}

TEST(AnimTransitions, TriggerWaitsUntilATransitionUsesIt) {
  AnimWorld w;
  Animator* a = w.Animate(std::string("{") + kParams + R"(, "default": "A", "states": {"A": {}, "B": {}},
    "transitions": [{"from": "A", "to": "B", "when": [["go"], ["on", true]]}]})");
  a->SetTrigger("go");
  // The trigger stays set through five frames in which "on" holds the transition back. A trigger
  // dropped at the end of each frame would fail the check for B below.
  w.world.Step(5);
  EXPECT_EQ(a->currentState(), "A");
  a->SetBool("on", true);
  w.world.Step();
  EXPECT_EQ(a->currentState(), "B");
  a->SetBool("on", false);
  a->Play("A");
  // "on" is true again, so the spent trigger is the one condition missing and the reason the
  // machine stays in A.
  a->SetBool("on", true);
  w.world.Step();
  EXPECT_EQ(a->currentState(), "A");  // the trigger was used up
}

TEST(AnimTransitions, ExitTimeLeavesAtThatPointOfTheClip) {
  AnimWorld w;
  Animator* a = w.Animate(R"({"default": "A",
    "states": {"A": {"clip": "half"}, "B": {}},
    "transitions": [{"from": "A", "to": "B", "exitTime": 1}],
    "clips": {"half": {"length": 0.5, "events": [{"time": 0.5, "call": "Hit"}]}}})");
  // The clip lasts 0.5 s, which is 30 frames of 1/60 s. After 29 of them the normalized time is
  // 29/30, just short of the exit time of 1.
  w.world.Step(29);  // 29/60 s
  EXPECT_EQ(a->currentState(), "A");
  EXPECT_NEAR(a->normalizedTime(), 29.0 / 30.0, 1e-4);
  w.world.Step();
  EXPECT_EQ(a->currentState(), "B");
  EXPECT_EQ(AnimProbe::calls, std::vector<std::string>{"Hit"});  // the end event came first
}

TEST(AnimTransitions, ExitTimeWithAConditionWaitsForBoth) {
  AnimWorld w;
  Animator* a = w.Animate(std::string("{") + kParams + R"(, "default": "A",
    "states": {"A": {"clip": "c", "loop": true}, "B": {}},
    "transitions": [{"from": "A", "to": "B", "exitTime": 0.5, "when": [["on", true]]}],
    "clips": {"c": {"length": 1}}})");
  // The condition holds from the first frame, so only the exit time keeps the machine in A. Half
  // of the 1 s clip is reached at frame 30: frame 29 is still before it and frame 31 is past it.
  a->SetBool("on", true);
  w.world.Step(29);
  EXPECT_EQ(a->currentState(), "A");
  w.world.Step(2);
  EXPECT_EQ(a->currentState(), "B");
}

// The time left over when a state exits is carried into the next one. Of the 0.25 s step, A uses
// 0.1 and B uses 0.1, which leaves 0.05 s of C's 0.1 s clip, a normalized time of 0.5.
TEST(AnimTransitions, OneLargeStepWalksAChainOfExitTimes) {
  AnimWorld w;
  Animator* a = w.Animate(R"({"default": "A",
    "states": {"A": {"clip": "c"}, "B": {"clip": "c"}, "C": {"clip": "c"}},
    "transitions": [{"from": "A", "to": "B", "exitTime": 1}, {"from": "B", "to": "C", "exitTime": 1}],
    "clips": {"c": {"length": 0.1, "events": [{"time": 0, "call": "Ping"}, {"time": 0.1, "call": "Hit"}]}}})");
  w.world.Step(1, 0.25f);
  EXPECT_EQ(a->currentState(), "C");
  EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-4);  // 0.05 s into C
  // A and B each send their start and end events in order. C sends only Ping, because its end
  // event at 0.1 s has not been reached.
  EXPECT_EQ(AnimProbe::calls, (std::vector<std::string>{"Ping", "Hit", "Ping", "Hit", "Ping"}));
}

// Both transitions are open in the first step, and the one from "any" wins although the file lists
// it second. Its condition stays true afterwards, so a machine that re-entered Hurt would reset
// the time and send Ping again.
TEST(AnimTransitions, AnyStateComesFirstAndDoesNotRestartItsOwnTarget) {
  AnimWorld w;
  Animator* a = w.Animate(std::string("{") + kParams + R"(, "default": "A",
    "states": {"A": {}, "B": {}, "Hurt": {"clip": "c", "loop": true}},
    "transitions": [{"from": "A", "to": "B", "when": [["on", true]]},
                    {"from": "any", "to": "Hurt", "when": [["n", "==", 1]]}],
    "clips": {"c": {"length": 1, "events": [{"time": 0, "call": "Ping"}]}}})");
  a->SetBool("on", true);
  a->SetInteger("n", 1);
  w.world.Step();
  EXPECT_EQ(a->currentState(), "Hurt");
  w.world.Step(10);
  EXPECT_EQ(a->currentState(), "Hurt");
  // The frame that enters Hurt already counts towards its time, so 1 + 10 frames give 11/60 of the
  // 1 s clip.
  EXPECT_NEAR(a->normalizedTime(), 11.0 / 60.0, 1e-4);
  EXPECT_EQ(AnimProbe::calls, std::vector<std::string>{"Ping"});
}

// A bool is not used up as a trigger is, so with "on" true each state leads straight to the other
// without end. The step must still return, and three such steps may log only one error.
TEST(AnimTransitions, TransitionsThatGoRoundInACircleAreCutAndReported) {
  AnimWorld w;
  Animator* a = w.Animate(std::string("{") + kParams + R"(, "default": "A", "states": {"A": {}, "B": {}},
    "transitions": [{"from": "A", "to": "B", "when": [["on", true]]}, {"from": "B", "to": "A", "when": [["on", true]]}]})");
  a->SetBool("on", true);
  w.world.Step(3);
  // An ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(ErrorLines().empty());
  EXPECT_NE(ErrorLines().back().text.find("circle"), std::string::npos);
  EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST(AnimTransitions, UnknownOrMismatchedParametersAreLoggedOnceAndChangeNothing) {
  AnimWorld w;
  Animator* a = w.Animate(TwoStates(R"(["n", "==", 0])", R"(, "exitTime": 5)"));
  a->SetInteger("missing", 3);
  a->SetInteger("missing", 4);
  a->SetFloat("n", 2.5f);
  EXPECT_EQ(a->GetInteger("n"), 0);
  EXPECT_EQ(a->GetInteger("missing"), 0);
  // The two sets and the get of "missing" share one line, and the float written to the int "n"
  // adds the second. The ASSERT also guards the indexing below.
  ASSERT_EQ(ErrorLines().size(), 2u);
  EXPECT_NE(ErrorLines()[0].text.find("no parameter named \"missing\""), std::string::npos);
  EXPECT_NE(ErrorLines()[1].text.find("is an int, not a float"), std::string::npos);
}

// Defaults must be readable before the first step. A value set later must survive the animator
// being disabled and a frame passing, rather than fall back to its default of -3.
TEST(AnimTransitions, ParametersKeepTheirDefaultsAndValues) {
  AnimWorld w;
  Animator* a = w.Animate(R"({"parameters": {"fade": {"type": "int", "default": -3}, "s": {"type": "float", "default": 0.5},
    "hide": {"type": "bool", "default": true}}, "states": {"A": {}}})");
  EXPECT_EQ(a->GetInteger("fade"), -3);
  EXPECT_FLOAT_EQ(a->GetFloat("s"), 0.5f);
  EXPECT_TRUE(a->GetBool("hide"));
  a->SetInteger("fade", 2);
  a->SetEnabled(false);
  w.world.Step();
  EXPECT_EQ(a->GetInteger("fade"), 2);
}

}  // namespace
}  // namespace glow::test
