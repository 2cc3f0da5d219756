// A prop that plays its animation for the creature and holds the camera on a focus point.
#include <gtest/gtest.h>

#include "game/camera/animation_trigger.h"
#include "game/camera/camera_focus_point.h"
#include "unit/level/level_world.h"

namespace level_test {
namespace {

// Raises the touches and the end of the animation by hand and counts the focus and release events
// that come out, so no physics or clip is involved. Each case builds its own LevelWorld: the
// expected 1, 3 and 0 are not running totals, so the event count has to start at zero with every
// world.
TEST(AnimationTrigger, FiresForTheCreatureOnlyAndOnceWhenAsked) {
  struct Case {
    bool triggerOnce;
    const char* tag;
    int focusRequests;  // after three touches
  };
  for (Case c : {Case{true, "Player", 1}, Case{false, "Player", 3}, Case{false, "Follower", 0}}) {
    LevelWorld w;
    glow::SceneObject* prop = w.Make("Prop");
    auto* t = prop->AddComponent<AnimationTrigger>();
    t->triggerOnce = c.triggerOnce;
    t->focusPoint = w.Make("Point")->AddComponent<CameraFocusPoint>();
    glow::SceneObject* visitor = w.Make("Visitor");
    visitor->SetTag(c.tag);
    // The same visitor enters three times with no exit in between; the two Player cases differ
    // only in triggerOnce.
    for (int i = 0; i < 3; ++i) t->OnTriggerEnter(TouchBy(visitor));
    EXPECT_EQ(LevelWorld::Count(CameraFocusPoint::EVENT_FOCUS), c.focusRequests)
        << c.tag << (c.triggerOnce ? ", once" : "");
  }
}

TEST(AnimationTrigger, TheEndOfItsAnimationReleasesTheCamera) {
  LevelWorld w;
  auto* t = w.Make("Prop")->AddComponent<AnimationTrigger>();
  t->AnimationDone();
  EXPECT_EQ(LevelWorld::Count(CameraFocusPoint::EVENT_RESET_FOCUS), 0) << "no point: nothing to release";
  t->focusPoint = w.Make("Point")->AddComponent<CameraFocusPoint>();
  t->AnimationDone();
  EXPECT_EQ(LevelWorld::Count(CameraFocusPoint::EVENT_RESET_FOCUS), 1);
}

TEST(CameraFocusPoint, FlagsRaisedByAClipRequestAndReleaseInOneFrame) {
  LevelWorld w;
  auto* p = w.Make("Point")->AddComponent<CameraFocusPoint>();
  p->focus = true;
  p->reset = true;
  w.Step();
  // The order is part of the check: with both flags raised before the step, the request goes out
  // first and the release has the last word.
  EXPECT_EQ(LevelWorld::Events("CameraFocusPoint"),
            (std::vector<std::string>{CameraFocusPoint::EVENT_FOCUS, CameraFocusPoint::EVENT_RESET_FOCUS}));
  EXPECT_FALSE(p->focus);
  EXPECT_FALSE(p->reset);
}

}  // namespace
}  // namespace level_test
