#pragma once
// A background layer that moves with the camera by a share of its motion: 1 moves it along
// with the camera (infinitely far), 0 leaves it in place (as near as the play plane).
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class ParalaxScrolling : public glow::Behaviour {
 public:
  float xFactor = 1;
  float yFactor = 1;

  static void Describe(glow::ClassBuilder<ParalaxScrolling>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  glow::Ref<glow::SceneObject> cameraObject;
  glow::Vec3 cameraStart;
  glow::Vec3 start;
};
