/*
 * Makes AnimProbe reachable by name, its fields for clip tracks and its operations for clip
 * events, and builds the world that animates it. A test creates an AnimWorld, gives it a state
 * machine through Animate, steps the world, then reads the probe's fields or its call list.
 */
#include "anim_probe.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/class_builder.h"

namespace glow::test {

std::vector<std::string> AnimProbe::calls;

void AnimProbe::Describe(ClassBuilder<AnimProbe>& c) {
  c.Field("glow", &AnimProbe::glow)
      .Field("count", &AnimProbe::count)
      .Field("flag", &AnimProbe::flag)
      .Field("tint", &AnimProbe::tint)
      .Field("offset", &AnimProbe::offset)
      .Field("label", &AnimProbe::label);
  c.Op("Hit", &AnimProbe::Hit)
      .Op("Ping", &AnimProbe::Ping)
      .Op("TakeInt", &AnimProbe::TakeInt)
      .Op("TakeFloat", &AnimProbe::TakeFloat)
      .Op("TakeBool", &AnimProbe::TakeBool)
      .Op("TakeText", &AnimProbe::TakeText)
      .Op("TakeSound", &AnimProbe::TakeSound)
      .Op("JumpTo", &AnimProbe::JumpTo);
}

AnimWorld::AnimWorld() {
  // The list is static and outlives each world, so without this a test would see the calls of the
  // one before.
  AnimProbe::calls.clear();
  world.engine.AddSystem(std::make_unique<AnimationSystem>());
  root = world.Make("Root");
  probe = root->AddComponent<AnimProbe>();
}

Animator* AnimWorld::Animate(const std::string& json, SceneObject* on) {
  std::string error;
  AnimControllerRef c = ParseAnimController(json, "test", error);
  EXPECT_TRUE(c) << error;
  auto* a = (on ? on : root)->AddComponent<Animator>();
  a->SetController(c);
  return a;
}

}  // namespace glow::test

using glow::test::AnimProbe;
GLOW_COMPONENT(AnimProbe)
