#pragma once
// Eases the object's depth out by a factor while the creature is fast and back when it slows:
// a layer that falls behind, or a perspective camera that pulls back, at speed.
#include "engine/physics/body.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class ZAxisZoomOnPlayerVelocity : public glow::Behaviour {
 public:
  float zoomOnVelocity = 0;  // creature speed above which the depth moves out, units/second
  float zoomSpeed = 0.5f;    // easing rate, per second
  float zoomFactor = 2;      // of the starting depth

  static void Describe(glow::ClassBuilder<ZAxisZoomOnPlayerVelocity>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  float startZ = 0;
  glow::Ref<glow::Body> playerBody;
};
