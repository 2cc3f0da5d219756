#pragma once
// A net as the prefab builds it, for the tests of nets and of what opens and closes them:
// its speeder, the real animation controller, and a source that hums at 0.4 until the net's
// own sounds take over.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "game/hazards/netz.h"
#include "unit/follower/follower_world.h"

namespace follower_test {

struct NetSounds {
  glow::AudioClipRef hum = FollowerWorld::Sound("net_idle");
  glow::AudioClipRef snap = FollowerWorld::Sound("net_open");
};

inline Netz* MakeNet(FollowerWorld& world, const NetSounds& sounds, const std::string& name, glow::Vec2 at) {
  Speeder* speeder = world.MakeSpeeder(at, {2, 2});
  speeder->object()->SetName(name + "Catch");
  glow::SceneObject* o = world.Make(name);
  auto* animator = o->AddComponent<glow::Animator>();
  std::string error;
  animator->SetController(glow::LoadAnimController("netz", error));
  EXPECT_EQ(error, "");
  auto* source = o->AddComponent<glow::AudioSource>();
  source->volume = 0.4f;
  source->clip = sounds.hum;
  auto* net = o->AddComponent<Netz>();
  net->speeder = speeder;
  net->netzAnimator = animator;
  net->audioSource = source;
  net->triggerAudioClip = sounds.snap;
  return net;
}

}  // namespace follower_test
