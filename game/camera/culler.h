#pragma once
// Switches a group of animations and objects off while its area has been out of the camera's
// view for a while, and on again as soon as the area comes into view: large levels only pay
// for what the player can see.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/volume.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Culler : public glow::Behaviour {
 public:
  float lastSeenThreshold = 2;  // seconds a visible area is not tested again after being seen
  std::vector<glow::Ref<glow::Animator>> animators;
  std::vector<glow::Ref<glow::SceneObject>> sceneObjects;
  float lastSeenTime = 0;       // game time at which the area was last in view
  bool isVisible = true;
  bool isOverworld = false;     // test against the overworld camera instead of the level's
  glow::Ref<glow::Volume> collider2d;  // its box is the area

  static void Describe(glow::ClassBuilder<Culler>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  void Show(bool on);
};
