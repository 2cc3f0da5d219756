// By-name messages: who receives them and what a handler gets.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/message.h"
#include "probe.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// Deriving from Boxed lets a shared pointer to this type travel as a payload.
struct IntBox : Boxed {
  int val = 0;
};

// The flag tells a handler that ran with no box from one that never ran. The pointer is borrowed,
// so whoever sends the box must keep it alive while it is read.
class Boxes : public Behaviour {
 public:
  const IntBox* got = nullptr;
  bool called = false;
  static void Describe(ClassBuilder<Boxes>& c) { c.Op("TakeBox", &Boxes::TakeBox); }
  void TakeBox(const IntBox* b) {
    called = true;
    got = b;
  }
};

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.Clear(); }
  TestWorld world;
};

TEST_F(Messages, EveryBehaviourOfTheObjectThatDeclaresItReceives) {
  auto* o = world.Make("A");
  auto* p1 = o->AddComponent<Probe>();
  // Two behaviours of the same class on one object show that delivery does not stop at the first
  // match.
  auto* p2 = o->AddComponent<Probe>();
  auto* other = world.Make("B")->AddComponent<Probe>();
  EXPECT_TRUE(SendMessage(o, "Ping"));
  EXPECT_EQ(p1->received, 1);
  EXPECT_EQ(p2->received, 1);
  EXPECT_EQ(other->received, 0);
}

TEST_F(Messages, MissingOrInactiveReceiverLogsOneLineAndReturnsFalse) {
  auto* o = world.Make("A");
  auto* p = o->AddComponent<Probe>();
  ClearErrorLines();
  EXPECT_FALSE(SendMessage(o, "NoSuchOperation"));
  EXPECT_EQ(ErrorLines().size(), 1u);
  o->SetActive(false);
  EXPECT_FALSE(SendMessage(o, "Ping"));
  EXPECT_EQ(p->received, 0);
  // The error lines are not cleared between sends, so the counts add up: 1, 2, then 3.
  EXPECT_EQ(ErrorLines().size(), 2u);
  EXPECT_FALSE(SendMessage(nullptr, "Ping"));
  EXPECT_EQ(ErrorLines().size(), 3u);
  // This variant also returns false for an inactive receiver, but adds no error line.
  EXPECT_FALSE(SendMessageIfReceived(o, "Ping"));
  EXPECT_EQ(ErrorLines().size(), 3u);
}

// Wiring made at run time that loops is cut where the message comes back round.
TEST_F(Messages, AMessageThatComesBackRoundIsDroppedNotRecursedWithoutEnd) {
  auto* a = world.Make("A")->AddComponent<Relay>();
  auto* b = world.Make("B")->AddComponent<Relay>();
  a->next = {b->object()};
  // The first object is listed twice, so the message comes back to it twice. Each return is
  // dropped and logged on its own, which makes two lines, while both counters stay at 1.
  b->next = {a->object(), a->object()};
  ClearErrorLines();
  EXPECT_TRUE(SendMessage(a->object(), "Pass"));
  EXPECT_EQ(a->passed, 1);
  EXPECT_EQ(b->passed, 1);
  ASSERT_EQ(ErrorLines().size(), 2u);
  EXPECT_NE(ErrorLines()[0].text.find("Pass to 'A' dropped: it came back round"), std::string::npos) << ErrorLines()[0].text;

  a->next = {a->object()};  // wired to itself
  // A direct call is not a message, so it raises the count from 1 to 2 and its send is delivered,
  // making 3. The send made inside that delivery is the one dropped.
  a->Pass();
  EXPECT_EQ(a->passed, 3);  // the direct call, and the message once
}

TEST_F(Messages, PayloadsOfAnotherKindArriveAbsent) {
  auto* o = world.Make("A");
  auto* p = o->AddComponent<Probe>();
  auto* b = o->AddComponent<Boxes>();
  SendMessage(o, "TakeInt", Payload(7));
  EXPECT_EQ(p->lastInt, 7);
  SendMessage(o, "TakeInt", Payload("seven"));
  // The fall from 7 to 0 shows that the handler was still called, with a zero in place of the
  // text.
  EXPECT_EQ(p->lastInt, 0);
  SendMessage(o, "TakeText", Payload(3.5f));
  EXPECT_EQ(p->lastText, "");
  auto box = std::make_shared<IntBox>();
  box->val = 4;
  SendMessage(o, "TakeBox", Payload(box));
  ASSERT_NE(b->got, nullptr);
  EXPECT_EQ(b->got->val, 4);
  SendMessage(o, "TakeBox", Payload(true));
  EXPECT_TRUE(b->called);
  EXPECT_EQ(b->got, nullptr);
  SendMessage(o, "TakeBox");
  EXPECT_EQ(b->got, nullptr);
}

TEST_F(Messages, ARoutineOperationIsStartedAndRunsOn) {
  auto* o = world.Make("A");
  o->AddComponent<Probe>()->label = "p";
  // Adding the probe outside a build has already logged its Awake and OnEnable, so they are
  // cleared away.
  g_calls.Clear();
  SendMessage(o, "Blink");
  // The routine runs inside the send up to its first wait, so the first entry is there before any
  // step.
  EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"p.Blink1"}));
  world.Step(1, 0.001f);  // Start, ticks, then the routine's next frame comes in the frame after
  world.Step(1, 0.001f);
  EXPECT_NE(std::find(g_calls.calls.begin(), g_calls.calls.end(), "p.Blink2"), g_calls.calls.end());
}

}  // namespace
}  // namespace glow::test

GLOW_COMPONENT(glow::test::Boxes)
