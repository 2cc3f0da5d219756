#pragma once
// Keeps the object's forward axis on the creature: eyes, lamps and heads that watch it.
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class LookAtPlayer : public glow::Behaviour {
 public:
  // The rotation whose forward (z) axis points along `direction`, keeping y as near up as it can.
  static glow::Quat LookRotation(glow::Vec3 direction);

  void Start() override;
  void FixedUpdate() override;

 private:
  glow::Ref<glow::SceneObject> player;
};
