// Timed routines and Invoke timers: when they resume and when they stop.
#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "support/test_world.h"

namespace glow::test {
namespace {

// Drives timed routines and Invoke timers through a real engine and records what ran in which
// frame. Runner writes each stage of its routines as "name@frame", so a test reads order and
// timing from one list. LateUpdate adds its own marks to that list, and Without takes them out
// again where only the routine matters. Time moves only when a test calls Step or StepSeconds,
// which makes the frame numbers exact.
class Runner : public Behaviour {
 public:
  std::vector<std::string> log;
  int64_t Frame() const { return Engine::current()->time().frameCount; }
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Frame())); }

  Routine Waits() {
    Note("begin");
    co_await NextFrame();
    Note("next");
    co_await Wait(0.1f);
    Note("waited");
    co_await EndOfFrame();
    Note("end");
    // The inner routine starts in the same frame and this one resumes in the frame the inner one
    // ends: inner@8, inner-next@9, after-inner@9.
    co_await Inner();
    Note("after-inner");
  }
  Routine Inner() {
    Note("inner");
    co_await NextFrame();
    Note("inner-next");
  }
  // Has no end of its own, so whatever stops the ticks came from outside. It ticks once when
  // started and once per resume.
  Routine Forever() {
    for (;;) {
      Note("tick");
      co_await NextFrame();
    }
  }
  // Stays silent until a routine has logged something, so frames before the start leave no marks.
  void LateUpdate() override {
    if (!log.empty()) log.push_back("late@" + std::to_string(Frame()));
  }
};

std::vector<std::string> Without(const std::vector<std::string>& v, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& s : v)
    if (s.rfind(prefix, 0) != 0) out.push_back(s);
  return out;
}

TEST(Routines, EachWaitResumesAtItsPointOfTheFrame) {
  TestWorld world;
  auto* r = world.Make("R")->AddComponent<Runner>();
  // Brings the frame count to 1, which is why the first entry reads "begin@1".
  world.Step();  // frame 1
  r->StartRoutine(r->Waits());  // outside a frame: "begin" at once
  for (int i = 0; i < 12; ++i) world.Step();
  EXPECT_EQ(Without(r->log, "late"),
            (std::vector<std::string>{"begin@1", "next@2", "waited@8", "end@8", "inner@8", "inner-next@9",
                                      "after-inner@9"}));
  // End of frame comes after the late ticks of its frame.
  auto end = std::find(r->log.begin(), r->log.end(), "end@8");
  // The next check reads the entry before `end`, so a missing entry has to stop the test here.
  ASSERT_NE(end, r->log.end());
  EXPECT_EQ(*(end - 1), "late@8");
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrDestroyed) {
  TestWorld world;
  auto* o = world.Make("R");
  auto* r = o->AddComponent<Runner>();
  r->StartRoutine(r->Forever());
  world.Step(3);
  size_t ticks = Without(r->log, "late").size();
  o->SetActive(false);
  world.Step(3);
  o->SetActive(true);
  world.Step(3);
  EXPECT_EQ(Without(r->log, "late").size(), ticks);  // stopped for good, not paused

  r->StartRoutine(r->Forever());
  EXPECT_EQ(world.engine.scheduler().taskCount(), 1u);
  world.scene().Destroy(o);
  world.Step();
  EXPECT_EQ(world.engine.scheduler().taskCount(), 0u);
}

TEST(Routines, DisablingTheBehaviourAloneLetsThemRun) {
  TestWorld world;
  auto* r = world.Make("R")->AddComponent<Runner>();
  r->StartRoutine(r->Forever());
  r->SetEnabled(false);
  world.Step(2);
  // One tick at the start and one for each of the two steps.
  EXPECT_EQ(Without(r->log, "late").size(), 3u);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
  TestWorld world;
  auto* o = world.Make("R");
  auto* r = o->AddComponent<Runner>();
  o->SetActive(false);
  // Id 0 means no routine was started. The empty log shows that not even the part before the first
  // wait ran.
  EXPECT_EQ(r->StartRoutine(r->Forever()), 0u);
  EXPECT_TRUE(r->log.empty());
}

TEST(Routines, StopRoutineByIdAndAnObjectThatDeactivatesItselfFromInside) {
  struct SelfOff : Behaviour {
    int after = 0;
    Routine Run() {
      co_await NextFrame();
      object()->SetActive(false);
      ++after;  // the routine runs on to its next wait, then ends
      co_await NextFrame();
      ++after;
    }
  };
  TestWorld world;
  auto* s = world.Make("S")->AddComponent<SelfOff>();
  s->StartRoutine(s->Run());
  world.Step(4);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(world.engine.scheduler().taskCount(), 0u);

  auto* r = world.Make("R")->AddComponent<Runner>();
  RoutineId id = r->StartRoutine(r->Forever());
  world.Step();
  r->StopRoutine(id);
  size_t n = Without(r->log, "late").size();
  world.Step(2);
  EXPECT_EQ(Without(r->log, "late").size(), n);
}

TEST(Invoke, OnceAndRepeatingAndCancelled) {
  TestWorld world;
  auto* o = world.Make("R");
  auto* r = o->AddComponent<Runner>();
  int once = 0, repeated = 0;
  r->Invoke([&] { ++once; }, 0.5f);
  r->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 5);  // at 0.1, 0.3, 0.5, 0.7, 0.9
  // The single call is done by now; the repeating one still counts as pending.
  EXPECT_TRUE(r->IsInvoking());
  r->CancelInvoke();
  world.StepSeconds(1.0f);
  EXPECT_EQ(repeated, 5);
  // With a delay of 0 the first call would come soon, but the object goes inactive before any
  // step.
  r->InvokeRepeating([&] { ++repeated; }, 0, 0.1f);
  o->SetActive(false);
  world.StepSeconds(1.0f);
  EXPECT_EQ(repeated, 5);
}

}  // namespace
}  // namespace glow::test
