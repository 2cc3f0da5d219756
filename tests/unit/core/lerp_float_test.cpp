// Timed interpolation: the values of a run step by step, its end, and its restarts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "game/core/lerp_float.h"
#include "support/test_world.h"

namespace {

// One run and the answers expected from it. `step` becomes the engine's frame time, and `values`
// leaves out the end value: an empty list means that the very first call finishes the run.
struct LerpRun {
  const char* what;
  float from, to, current, time, step;
  std::vector<float> values;  // what each GetLerpValue answers
};

// Reads a LerpFloat once from its first physics tick.
struct Stepper : glow::Behaviour {
  LerpFloat* lerp = nullptr;
  float* seen = nullptr;
  void FixedUpdate() override {
    // A negative `seen` means not read yet. Later ticks must not call GetLerpValue again, because
    // each call moves the run on.
    if (*seen < 0) *seen = lerp->GetLerpValue();
  }
};

class LerpFloatTest : public ::testing::TestWithParam<LerpRun> {
 protected:
  glow::test::TestWorld world;
};

TEST_P(LerpFloatTest, StepsThroughTheRunAndEndsExactly) {
  const LerpRun& run = GetParam();
  world.engine.time().deltaTime = run.step;
  LerpFloat lerp("run", run.from, run.to, run.current, run.time);
  for (size_t i = 0; i < run.values.size(); ++i) {
    EXPECT_FALSE(lerp.IsDone()) << "before step " << i;
    // Asking early must not use up the one true answer that is due after the finish.
    EXPECT_FALSE(lerp.IsDoneToggle()) << "before step " << i;
    EXPECT_FLOAT_EQ(lerp.GetLerpValue(), run.values[i]) << "step " << i;
  }
  // The call after the listed values finishes the run. It is compared exactly, while the steps
  // allow for rounding, since sums of 0.1 do not land on whole numbers.
  EXPECT_EQ(lerp.GetLerpValue(), run.to) << "the end value itself, not a near one";
  EXPECT_TRUE(lerp.IsDone());
  EXPECT_TRUE(lerp.IsDoneToggle());
  EXPECT_FALSE(lerp.IsDoneToggle()) << "the finish is told once";
  EXPECT_EQ(lerp.GetLerpValue(), run.to);
}

// The speed is the whole range over the time. Rising covers 1 in 0.5 s, so a step of 0.1 s adds
// 0.2 and the fifth call ends it. The run started half way keeps that rule, 0.1 a step, and so
// needs only half its time.
INSTANTIATE_TEST_SUITE_P(
    Runs, LerpFloatTest,
    ::testing::Values(
        LerpRun{"rising", 0, 1, 0, 0.5f, 0.1f, {0.2f, 0.4f, 0.6f, 0.8f}},
        LerpRun{"falling", 1, 0, 1, 2, 0.5f, {0.75f, 0.5f, 0.25f}},
        LerpRun{"started half way", 0, 1, 0.5f, 1, 0.1f, {0.6f, 0.7f, 0.8f, 0.9f}},
        // Started behind the start: the whole range's speed, snapping when the time is up.
        LerpRun{"started behind", 0, 1, -1, 1, 0.25f, {-0.75f, -0.5f, -0.25f}},
        LerpRun{"one step longer than the run", 0, 1, 0, 0.5f, 2, {}},
        LerpRun{"no duration", 3, 5, 3, 0, 0.1f, {}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Google Test does not take spaces in a test name, so "no duration" becomes "no_duration".
      // The cast matters because isalnum is undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(LerpFloat, ARunThatBeginsAtItsEndIsDoneAndNeverToldFinished) {
  glow::test::TestWorld world;
  world.engine.time().deltaTime = 0.1f;
  LerpFloat lerp("at end", 0, 1, 1, 1);
  EXPECT_TRUE(lerp.IsDone());
  EXPECT_EQ(lerp.GetLerpValue(), 1.0f);
  // No call brought this run to its end, so there is no finish to tell, although IsDone is true.
  EXPECT_FALSE(lerp.IsDoneToggle());

  LerpFloat fresh;  // the default is such a run, from 0 to 0
  EXPECT_EQ(fresh.GetId(), "");
  EXPECT_TRUE(fresh.IsDone());
  EXPECT_FALSE(fresh.IsDoneToggle());
}

TEST(LerpFloat, ResetToggleRestartsOnlyForAnotherId) {
  glow::test::TestWorld world;
  world.engine.time().deltaTime = 0.25f;
  LerpFloat lerp("down", 1, 0, 1, 1);
  EXPECT_FLOAT_EQ(lerp.GetLerpValue(), 0.75f);
  lerp.ResetToggle("down", 0, 100, 0, 5);  // the same run: the numbers are ignored
  EXPECT_EQ(lerp.GetId(), "down");
  // The old run goes on from 0.75 down to 0.5. Restarted with the new numbers it would have
  // answered 5: 100 in 5 s, for 0.25 s.
  EXPECT_FLOAT_EQ(lerp.GetLerpValue(), 0.5f);
  lerp.ResetToggle("up", 0, 1, 0.5f, 1);
  EXPECT_EQ(lerp.GetId(), "up");
  EXPECT_FLOAT_EQ(lerp.GetLerpValue(), 0.75f);
}

TEST(LerpFloat, InAPhysicsTickItAdvancesByThePhysicsStep) {
  glow::test::TestWorld world;
  LerpFloat lerp("speed", 0, 1, 0, 1);
  float seen = -1;
  auto* s = world.Make("stepper")->AddComponent<Stepper>();
  s->lerp = &lerp;
  s->seen = &seen;
  world.Step(1, 0.1f);
  // The run rises by 1 a second from 0, so its first value is itself the length of the time step
  // it used.
  EXPECT_FLOAT_EQ(seen, world.engine.time().fixedDeltaTime);
}

}  // namespace
