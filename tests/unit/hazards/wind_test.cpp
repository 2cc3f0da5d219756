// Winds: their rhythm, their sound, their switching, and the activators that put them under
// the creature's control.
#include <gtest/gtest.h>

#include "game/camera/camera_focus_point.h"
#include "game/hazards/wind_activator.h"
#include "game/hazards/wind_circle.h"
#include "game/hazards/wind_circle_activator.h"
#include "game/level/trigger.h"
#include "unit/follower/follower_world.h"

namespace follower_test {
namespace {

// The world is made before the wind: base-class members are built first.
class WindTestBase : public ::testing::Test {
 protected:
  FollowerWorld world;
};

// One wind that the tests switch mainly by writing isActive; the wind acts on the new value at the
// next step, not at the assignment. Whether it blows is read from its volume, the trigger field.
class Winds : public WindTestBase {
 protected:
  Wind* wind = world.MakeWind({0, 0}, {2, 2}, {5, 0});
};

TEST_F(Winds, AnIntervalWindAlternatesUntilTheIntervalIsCleared) {
  wind->isInterval = true;
  world.Step();
  EXPECT_TRUE(wind->trigger->enabled());
  // The checks lie 0.1 s to either side of each turn, at about 0.9 and 1.1 s and then 1.9 and 2.1
  // s, so the length of a frame cannot tip them.
  world.StepSeconds(0.9f);
  EXPECT_TRUE(wind->trigger->enabled());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(wind->trigger->enabled()) << "still after 1 s";
  world.StepSeconds(0.8f);
  EXPECT_FALSE(wind->trigger->enabled());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(wind->trigger->enabled()) << "blowing again 1 s later";
  wind->isInterval = false;
  // The wait runs from about 2.1 to 5.1 s. Had the rhythm gone on, it would have turned at 3, 4
  // and 5 s and left the volume closed, so an open one shows that it stopped.
  world.StepSeconds(3);
  EXPECT_TRUE(wind->trigger->enabled()) << "left as it was";
}

TEST_F(Winds, TheVolumeOpensOnlyAfterTheDelayAndNeverAfterAStop) {
  wind->isActive = false;
  wind->triggerDelay = 0.25f;
  world.Step();
  wind->isActive = true;
  world.Step();
  // The particles start at once; only the volume waits for the 0.25 s.
  EXPECT_TRUE(wind->particle->IsPlaying());
  EXPECT_FALSE(wind->trigger->enabled());
  world.StepSeconds(0.3f);
  EXPECT_TRUE(wind->trigger->enabled());

  wind->isActive = false;
  world.Step();
  wind->isActive = true;
  world.Step();
  wind->isActive = false;  // stopped again within the delay
  // Twice the delay, so an opening still pending from the short start would have come by now.
  world.StepSeconds(0.5f);
  EXPECT_FALSE(wind->trigger->enabled());
}

TEST_F(Winds, StoppingAnnouncesItselfUntilTheFinish) {
  world.Step();
  wind->isActive = false;
  world.Step();
  EXPECT_EQ(world.Count(Wind::EVENT_DISABLED), 1);
  wind->isActive = true;
  world.Step();
  EventHandler::DispatchEvent(Player::EVENT_LEVEL_FINISH, std::make_shared<Boolean>(true));
  wind->isActive = false;
  world.Step();
  // After the finish the wind still stops, it just no longer says so: the count stays at 1.
  EXPECT_FALSE(wind->trigger->enabled());
  EXPECT_EQ(world.Count(Wind::EVENT_DISABLED), 1);
}

TEST_F(Winds, TheSoundFadesInStepsTowardsTheWantedState) {
  // The volume found at the first step becomes the full volume to fade up to. Setting it to 0
  // afterwards makes the wind climb from silence.
  wind->audioSource->volume = 0.5f;
  world.Step();
  wind->audioSource->volume = 0;
  std::vector<float> rising;
  // At 0.025 a step, 0.5 is reached after 20 steps; the two extra ones show that the volume does
  // not climb on.
  for (int i = 0; i < 22; ++i) {
    world.Step();
    rising.push_back(wind->audioSource->volume);
  }
  EXPECT_NEAR(rising[0], 0.025f, 1e-6f);
  EXPECT_NEAR(rising.back(), 0.5f, 1e-5f) << "it stops at most one step above its full volume";
  wind->isActive = false;
  // Twenty steps would do for the way down; the other five show that it stops at exactly 0 and
  // does not go below.
  world.Step(25);
  EXPECT_EQ(wind->audioSource->volume, 0);
}

// A trigger as the level has it: pushed by calling ToggleActive, re-armed by Reset.
Trigger* MakeTrigger(FollowerWorld& world, const std::string& name, glow::SceneObject* receiver) {
  glow::SceneObject* o = world.Make(name);
  o->SetTag("Trigger");
  auto* t = o->AddComponent<Trigger>();
  t->receiver = receiver;
  return t;
}

CameraFocusPoint* MakeFocusPoint(FollowerWorld& world, glow::SceneObject* receiver) {
  auto* p = world.Make("Focus")->AddComponent<CameraFocusPoint>();
  p->receiver = receiver;
  return p;
}

TEST_F(Winds, AWindActivatorBlowsForItsTimeOnceTheCameraIsThere) {
  wind->isActive = false;
  glow::SceneObject* o = world.Make("Activator");
  auto* activator = o->AddComponent<WindActivator>();
  activator->wind = wind;
  // The switch and the focus point both have the activator's object as receiver, so the push and
  // the arrival of the camera both come back to it.
  activator->trigger = MakeTrigger(world, "Switch", o);
  activator->focusPoint = MakeFocusPoint(world, o);
  activator->focusTime = 1;
  world.Step();
  activator->trigger->ToggleActive();
  // The wind blows from the push on, but its second is counted only from the camera's arrival:
  // still on at 0.9 s after it, off at 1.1 s.
  EXPECT_TRUE(wind->isActive);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 1);
  activator->focusPoint->Focused();  // the camera arrived
  world.StepSeconds(0.9f);
  EXPECT_TRUE(wind->isActive);
  world.StepSeconds(0.2f);
  EXPECT_FALSE(wind->isActive);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 1);
  // The switch is armed one step after the wind has stopped. Armed means isActive is false here.
  world.Step();
  EXPECT_FALSE(activator->trigger->isActive) << "the trigger is armed again";
}

TEST_F(Winds, WindCirclePositionsWorkLikeRadioButtons) {
  glow::SceneObject* circleObject = world.Make("Circle");
  auto* circle = circleObject->AddComponent<WindCircle>();
  circle->focusPoint = MakeFocusPoint(world, circleObject);
  circle->waitAfterFocus = 0.5f;
  std::vector<WindCircleActivator*> positions;
  for (int i = 0; i < 3; ++i) {
    glow::SceneObject* o = world.Make("Position" + std::to_string(i));
    auto* a = o->AddComponent<WindCircleActivator>();
    a->state = i;
    a->isStartState = i == 0;
    a->windCircle = circle;
    a->trigger = MakeTrigger(world, "Switch" + std::to_string(i), o);
    positions.push_back(a);
  }
  // Each position gets the switches of the other two but not its own, so a push can arm those
  // again while its own stays used.
  for (auto* a : positions)
    for (auto* b : positions)
      if (a != b) a->otherTrigger.push_back(b->trigger);
  world.Step(2);
  EXPECT_FALSE(positions[0]->trigger->IsTriggerable()) << "the start position shows as used";

  positions[1]->trigger->ToggleActive();
  // The circle has its new state within the push itself; the switches follow at the next step.
  EXPECT_EQ(circle->GetState(), 1);
  world.Step();
  EXPECT_TRUE(positions[0]->trigger->IsTriggerable()) << "A is armed again";
  EXPECT_TRUE(positions[2]->trigger->IsTriggerable());
  EXPECT_FALSE(positions[1]->trigger->IsTriggerable()) << "B cannot be pushed again";
}

TEST_F(Winds, AToggleCircleTurnsOnceTheCameraIsThereAndSpringsBack) {
  glow::SceneObject* o = world.Make("Circle");
  auto* circle = o->AddComponent<WindCircle>();
  circle->focusPoint = MakeFocusPoint(world, o);
  circle->waitAfterFocus = 0.5f;
  circle->isToggle = true;
  circle->audioSource = o->AddComponent<glow::AudioSource>();
  circle->audioSource->clip = FollowerWorld::Sound("wind_circle_turn");
  world.Step();
  circle->SetState(2);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_FOCUS), 1);
  circle->focusPoint->Focused();
  // The turning sound starts between 0.9 and 1.1 s after the camera's arrival. By 1.6 s the camera
  // has been released and, because isToggle is set, the state has gone from 2 back to 0.
  world.StepSeconds(0.9f);
  EXPECT_FALSE(circle->audioSource->isPlaying()) << "the camera settles first";
  world.StepSeconds(0.2f);
  EXPECT_TRUE(circle->audioSource->isPlaying());
  EXPECT_EQ(circle->GetState(), 2);
  world.StepSeconds(0.5f);
  EXPECT_EQ(world.Count(CameraFocusPoint::EVENT_RESET_FOCUS), 1);
  EXPECT_EQ(circle->GetState(), 0) << "a toggle circle springs back";
}

}  // namespace
}  // namespace follower_test
