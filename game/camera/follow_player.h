#pragma once
// Glides after the creature in the play plane, after an optional wait: a companion light, a
// swarm of motes, a shadow.
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class FollowPlayer : public glow::Behaviour {
 public:
  int waitSecondsBeforeFollow = 0;
  float speed = 1;  // share of the distance closed per second

  static void Describe(glow::ClassBuilder<FollowPlayer>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  float waited = 0;
  glow::Ref<glow::SceneObject> player;
};
