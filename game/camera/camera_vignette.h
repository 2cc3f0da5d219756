#pragma once
// Drives the fog overlay around the level view: its clear iris and its strength follow the
// creature's energy, closing in as the light runs out, and they flicker while the creature's
// energy warning is on. A sprite may stand in for the overlay (`useFake`).
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"

class Player;

class CameraVignette : public glow::Behaviour {
 public:
  glow::MaterialRef vignetteMaterial;  // the overlay's material ("_FogIris", "_FogRadius", ...)
  glow::Ref<Player> player;            // found at start
  float intensity = 1;                 // from the energy: 0.7 when empty, 1 when full
  float iris = 0.25f;                  // clear radius at full energy, in view half-heights
  float radius = 0.25f;                // width of the soft edge
  float ambient = 0;                   // light left in the darkest fog, 0..1
  bool flicker = false;
  float flickerTimeCurrent = 0;        // seconds since the last flicker jump
  float flickerTimeMax = 0.4f;         // seconds between flicker jumps
  glow::Ref<glow::SceneObject> fake;   // a sprite used instead of the material with useFake
  bool useFake = false;
  glow::Vec3 fakeScale{1, 1, 1};       // the fake's scale as found at start
  float camScale = 1;                  // view half-height at which the fake keeps that scale
  glow::Ref<glow::Camera> cam;         // whose view half-height scales the fake; own if empty

  static void Describe(glow::ClassBuilder<CameraVignette>& c);

  void Start() override;
  void FixedUpdate() override;
  void PlayerEventCharging();
  void PlayerEventEnergyFlicker(const Boolean* on);
  void PlayerEventNoEnergy();

 private:
  void WriteMaterial(float shownIntensity, float shownIris);
};
