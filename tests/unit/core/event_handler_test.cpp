// The event bus: who is told, how often, in which order, and what a handler receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/runtime/report.h"
#include "engine/scene/class_builder.h"
#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/core/integer.h"
#include "support/test_world.h"

namespace {

// Registers small behaviours with the event bus, dispatches events by name and compares who heard
// them. Handlers append to this shared log, so its order is the order of delivery, while counters
// and stored pointers hold what a single behaviour received. An event reaches the methods that a
// class has listed under the same name in Describe. The bus, the log, the report and the error
// lines outlive a test, so the fixture clears them all before the next one.
std::vector<std::string> g_heard;

// Answers "Ping" (no argument), "Flag" (a Boolean) and "Chain" (dispatches "Ping" itself).
class Listener : public glow::Behaviour {
 public:
  std::string label = "listener";
  int pings = 0;
  // Kept as plain pointers that own nothing. A test may compare them with a box it still holds,
  // but must not look into one whose owner is gone.
  std::vector<const Boolean*> flags;
  // Run once from inside a dispatch, to change the bus while it delivers.
  std::function<void()> onPing;

  static void Describe(glow::ClassBuilder<Listener>& c) {
    // The text is what an event name is matched against, so it must equal the name that the tests
    // dispatch.
    c.Op("Ping", &Listener::Ping);
    c.Op("Flag", &Listener::Flag);
    c.Op("Chain", &Listener::Chain);
    c.Op("Later", &Listener::Later);
  }
  void Ping() {
    ++pings;
    g_heard.push_back(label + ".Ping");
    // The callback is taken out before it runs, so it runs once even if it leads to another Ping
    // or if Ping is dispatched again later.
    if (auto f = std::exchange(onPing, nullptr)) f();
  }
  // Null is recorded as well, so the size of the list counts the calls, with or without a usable
  // argument.
  void Flag(const Boolean* b) { flags.push_back(b); }
  void Chain() {
    // Logged before the inner dispatch, so the entries it causes come after this one.
    g_heard.push_back(label + ".Chain");
    EventHandler::DispatchEvent("Ping");
  }
  glow::Routine Later() {
    g_heard.push_back(label + ".Later begins");
    // Everything above this runs within the call itself; the rest waits for a later frame.
    co_await glow::NextFrame();
    g_heard.push_back(label + ".Later ends");
  }
};

// Declares "Ping" but never registers for it.
class Sibling : public glow::Behaviour {
 public:
  int pings = 0;
  static void Describe(glow::ClassBuilder<Sibling>& c) { c.Op("Ping", &Sibling::Ping); }
  void Ping() { ++pings; }
};

}  // namespace

GLOW_COMPONENT(Listener)
GLOW_COMPONENT(Sibling)

namespace {

class EventBus : public ::testing::Test {
 protected:
  void SetUp() override {
    EventHandler::Clear();
    g_heard.clear();
    glow::Report().Clear();
    glow::ClearErrorLines();
  }
  // Makes the listener without registering it, so each test decides who is registered, for what
  // and in which order.
  Listener* Make(const std::string& label) {
    auto* l = world.Make(label)->AddComponent<Listener>();
    l->label = label;
    return l;
  }
  glow::test::TestWorld world;
};

TEST_F(EventBus, DeliversInRegistrationOrderOncePerRegistration) {
  Listener* b = Make("b");
  Listener* a = Make("a");
  // b goes first on purpose: sorting by name would give a different log.
  EventHandler::AddEventListener("Ping", b);
  EventHandler::AddEventListener("Ping", a);
  EventHandler::AddEventListener("Ping", b);  // already there: no second registration
  EventHandler::DispatchEvent("Ping");
  EXPECT_EQ(g_heard, (std::vector<std::string>{"b.Ping", "a.Ping"}));
}

TEST_F(EventBus, DeliveryReachesEveryBehaviourOfTheListenersObject) {
  glow::SceneObject* o = world.Make("o");
  auto* first = o->AddComponent<Listener>();
  auto* second = o->AddComponent<Listener>();
  auto* sibling = o->AddComponent<Sibling>();
  EventHandler::AddEventListener("Ping", first);
  EventHandler::AddEventListener("Ping", second);
  // Two registrations reach three behaviours each, six calls in total. The sibling is told twice
  // although it never registered.
  EventHandler::DispatchEvent("Ping");
  // Two registrations, each reaching the whole object.
  EXPECT_EQ(first->pings, 2);
  EXPECT_EQ(second->pings, 2);
  EXPECT_EQ(sibling->pings, 2);
}

TEST_F(EventBus, ChangesMadeDuringADispatchCountFromTheNextOne) {
  Listener* a = Make("a");
  Listener* late = Make("late");
  Listener* removed = Make("removed");
  EventHandler::AddEventListener("Ping", a);
  EventHandler::AddEventListener("Ping", removed);
  // Runs in the middle of the delivery, when a has been told and removed has not. The captured
  // locals are still alive, since the dispatch happens inside this test.
  a->onPing = [&] {
    EventHandler::AddEventListener("Ping", late);
    EventHandler::RemoveEventListener("Ping", removed);
  };
  EventHandler::DispatchEvent("Ping");
  // The running dispatch keeps to the listeners it began with: removed is still told and late is
  // not.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a.Ping", "removed.Ping"}));
  g_heard.clear();
  // The callback has been used up, so this dispatch shows the changed list without changing it
  // again.
  EventHandler::DispatchEvent("Ping");
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a.Ping", "late.Ping"}));
}

TEST_F(EventBus, ClearingInsideADispatchStillFinishesIt) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventHandler::AddEventListener("Ping", a);
  EventHandler::AddEventListener("Ping", b);
  // Empties the bus while b is still waiting for its turn; b must be told all the same, and nobody
  // the next time.
  a->onPing = [] { EventHandler::Clear(); };
  EventHandler::DispatchEvent("Ping");
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a.Ping", "b.Ping"}));
  g_heard.clear();
  EventHandler::DispatchEvent("Ping");
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(EventBus, RemoveDropsEveryRegistrationOfThatListenerOnly) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventHandler::AddEventListener("Ping", a);
  EventHandler::AddEventListener("Ping", b);
  EventHandler::AddEventListener("Flag", a);
  EventHandler::RemoveEventListener("Ping", a);
  // Removing from an event without listeners must do nothing, and must leave the same listener's
  // other events alone.
  EventHandler::RemoveEventListener("NeverRegistered", a);
  EventHandler::DispatchEvent("Ping");
  EventHandler::DispatchEvent("Flag", std::make_shared<Boolean>(true));
  EXPECT_EQ(g_heard, (std::vector<std::string>{"b.Ping"}));
  // The registration for Flag is separate and survives the removal from Ping.
  EXPECT_EQ(a->flags.size(), 1u);
}

TEST_F(EventBus, NestedDispatchesCompleteBeforeTheOuterOneGoesOn) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventHandler::AddEventListener("Chain", a);
  EventHandler::AddEventListener("Chain", b);
  EventHandler::AddEventListener("Ping", b);
  EventHandler::DispatchEvent("Chain");
  // Delivery goes depth first: a's inner Ping reaches b before b gets its own Chain. A queue would
  // have put both Pings at the end.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a.Chain", "b.Ping", "b.Chain", "b.Ping"}));
}

TEST_F(EventBus, OneArgumentHandlersGetTheBoxOrAbsent) {
  Listener* a = Make("a");
  EventHandler::AddEventListener("Flag", a);
  auto box = std::make_shared<Boolean>(true);
  EventHandler::DispatchEvent("Flag", box);
  EventHandler::DispatchEvent("Flag");                               // no payload
  EventHandler::DispatchEvent("Flag", std::make_shared<Integer>(1));  // another kind of box
  EventHandler::DispatchEvent("Flag", true);                         // a plain bool is not a box
  // The handler is called all four times, even when there is no box to pass. The check also guards
  // the indexing below.
  ASSERT_EQ(a->flags.size(), 4u);
  // The same address shows that the handler sees the sender's own box and not a copy.
  EXPECT_EQ(a->flags[0], box.get());
  EXPECT_EQ(a->flags[1], nullptr);
  EXPECT_EQ(a->flags[2], nullptr);
  EXPECT_EQ(a->flags[3], nullptr);
}

TEST_F(EventBus, ListenersWithoutAReceiverLogAndTheOthersAreStillTold) {
  Listener* inactive = Make("inactive");
  glow::SceneObject* bare = world.Make("bare");
  auto* deaf = bare->AddComponent<Sibling>();  // registered, but has no "Flag"
  Listener* last = Make("last");
  EventHandler::AddEventListener("Flag", inactive);
  EventHandler::AddEventListener("Flag", deaf);
  EventHandler::AddEventListener("Flag", last);
  // Switched off only after registering, so the bus still has it on its list when it delivers.
  inactive->object()->SetActive(false);
  EventHandler::DispatchEvent("Flag", std::make_shared<Boolean>(false));
  EXPECT_TRUE(inactive->flags.empty());
  EXPECT_EQ(last->flags.size(), 1u);
  // One line for the inactive object and one for the behaviour without a matching method. The last
  // listener comes after both and is still told.
  EXPECT_EQ(glow::ErrorLines().size(), 2u);
}

TEST_F(EventBus, ADestroyedListenerIsPassedOverQuietly) {
  Listener* gone = Make("gone");
  Listener* stays = Make("stays");
  EventHandler::AddEventListener("Ping", gone);
  EventHandler::AddEventListener("Ping", stays);
  world.scene().Destroy(gone->object());
  // The step lets the destruction take effect before the dispatch; the pointer to the destroyed
  // listener is not used after that.
  world.Step();
  EventHandler::DispatchEvent("Ping");
  EXPECT_EQ(g_heard, (std::vector<std::string>{"stays.Ping"}));
  // A destroyed listener is an ordinary case and leaves no error line, unlike an inactive one.
  EXPECT_TRUE(glow::ErrorLines().empty());
}

TEST_F(EventBus, NothingHappensForUnknownEventsOrAfterClear) {
  Listener* a = Make("a");
  // An event that was never registered is dispatched without a log entry or an error.
  EventHandler::DispatchEvent("NobodyListens");
  EventHandler::AddEventListener("Ping", a);
  EventHandler::Clear();
  EventHandler::DispatchEvent("Ping");
  EXPECT_TRUE(g_heard.empty());
  EXPECT_TRUE(glow::ErrorLines().empty());
}

TEST_F(EventBus, ARoutineHandlerRunsItsFirstStepDuringTheDispatch) {
  Listener* a = Make("a");
  EventHandler::AddEventListener("Later", a);
  EventHandler::DispatchEvent("Later");
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a.Later begins"}));
  // These frames let the waiting routine go on to its second part.
  world.Step(2);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a.Later begins", "a.Later ends"}));
}

TEST_F(EventBus, EveryDispatchIsInTheRunReport) {
  Listener* a = Make("a");
  EventHandler::AddEventListener("Flag", a);
  EventHandler::DispatchEvent("Flag", std::make_shared<Boolean>(true));
  // Recorded although no one is registered for it, so the report lists what was sent and not what
  // was received.
  EventHandler::DispatchEvent("NobodyListens", std::make_shared<Integer>(7));
  const auto& events = glow::Report().events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Flag");
  // The payload is stored as text, the kind of box followed by its value.
  EXPECT_EQ(events[0].payload, "Boolean true");
  EXPECT_EQ(events[1].name, "NobodyListens");
  EXPECT_EQ(events[1].payload, "Integer 7");
}

}  // namespace
