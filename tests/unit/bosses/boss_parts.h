#pragma once
// The parts every boss fight test builds around its boss: focus points that report to it, the
// exit's switch with a door that logs what it is told, a follower template that stays where it
// is released, and the messages the camera and switches send.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/message.h"
#include "engine/scene/template_ref.h"
#include "game/camera/camera_focus_point.h"
#include "game/level/trigger.h"
#include "unit/follower/follower_world.h"
#include "unit/level/receiver_log.h"

namespace boss_test {

inline CameraFocusPoint* ReportingPoint(glow::test::TestWorld& w, const char* name, glow::SceneObject* boss) {
  auto* p = w.Make(name)->AddComponent<CameraFocusPoint>();
  p->receiver = boss;
  return p;
}

// The exit's switch; its door writes "Exit:<message>" to the receiver log (cleared here).
inline Trigger* LoggedExit(glow::test::TestWorld& w) {
  level_test::ReceiverLog::log.clear();
  glow::SceneObject* door = w.Make("Exit");
  door->AddComponent<level_test::ReceiverLog>();
  auto* exit = w.Make("ExitSwitch")->AddComponent<Trigger>();
  exit->receiver = door;
  return exit;
}

// An inactive follower to copy, which stays where it is put.
inline glow::TemplateRef StillFollower(follower_test::FollowerWorld& w) {
  Follower* lost = w.MakeFollower({0, 0, 0}, "LostFollower");
  lost->randomDistance = 0;
  lost->speed = 0;
  lost->object()->SetActive(false);
  glow::TemplateRef t;
  t.object = lost->object();
  return t;
}

inline void Tell(glow::Component* boss, const char* message) { ASSERT_TRUE(glow::SendMessage(boss->object(), message)); }

}  // namespace boss_test
