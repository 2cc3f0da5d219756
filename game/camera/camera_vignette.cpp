#include "game/camera/camera_vignette.h"

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/level/player.h"

void CameraVignette::Describe(glow::ClassBuilder<CameraVignette>& c) {
  c.Field("vignetteMaterial", &CameraVignette::vignetteMaterial);
  c.Field("iris", &CameraVignette::iris);
  c.Field("radius", &CameraVignette::radius);
  c.Field("ambient", &CameraVignette::ambient);
  c.Field("flickerTimeMax", &CameraVignette::flickerTimeMax);
  c.Field("fake", &CameraVignette::fake);
  c.Field("useFake", &CameraVignette::useFake);
  c.Field("camScale", &CameraVignette::camScale);
  c.Field("cam", &CameraVignette::cam);
  c.Op(Player::EVENT_CHARGING, &CameraVignette::PlayerEventCharging);
  c.Op(Player::EVENT_ENERGY_FLICKER, &CameraVignette::PlayerEventEnergyFlicker);
  c.Op(Player::EVENT_NO_ENERGY, &CameraVignette::PlayerEventNoEnergy);
}
GLOW_COMPONENT(CameraVignette)

void CameraVignette::Start() {
  if (glow::SceneObject* p = object()->scene()->FindWithTag("Player")) player = p->GetComponent<Player>();
  if (vignetteMaterial) {
    vignetteMaterial->SetFloat("_FogIris", iris);
    vignetteMaterial->SetFloat("_FogRadius", radius);
    vignetteMaterial->SetFloat("_Intensity", intensity);
  }
  // The names match the operations bound in Describe, which tie each event to its handler.
  EventHandler::AddEventListener(Player::EVENT_CHARGING, this);
  EventHandler::AddEventListener(Player::EVENT_ENERGY_FLICKER, this);
  EventHandler::AddEventListener(Player::EVENT_NO_ENERGY, this);
  // Kept as the fixed base for later scaling; multiplying the current scale instead would compound
  // from step to step.
  if (fake) fakeScale = fake->transform().localScale();
  if (!cam) cam = GetComponent<glow::Camera>();
}

void CameraVignette::FixedUpdate() {
  // Maps have no creature: the overlay keeps the strength it has.
  if (player) intensity = player->GetEnergy() / 10 * 3 + 0.7f;
  if (useFake) {
    if (!fake || !cam || camScale == 0) return;
    // The sprite grows with the view: a half-height of 6 with camScale 4 gives 1.5, and at
    // intensity 0.8 the sprite is 1.2 times its starting scale.
    const float s = cam->orthographicSize / camScale;
    // In this mode a flicker draws a new factor on each step, with no regard to flickerTimeMax or
    // the energy.
    const float k = flicker ? glow::GetRandom().Range(0.7f, 1.0f) : intensity;
    fake->transform().SetLocalScale(fakeScale * (s * k));
    return;
  }
  if (flicker) {
    flickerTimeCurrent += glow::GetTime().deltaTime;
    if (flickerTimeCurrent > flickerTimeMax) {
      // One factor scales both values, so strength and iris jump together. Between jumps the
      // material keeps the last pair written.
      const float q = glow::GetRandom().Range(0.95f, 1.05f);
      WriteMaterial(q * intensity, iris * q * intensity);
      flickerTimeCurrent = 0;
    }
  } else {
    WriteMaterial(intensity, intensity * iris);
  }
  if (vignetteMaterial) vignetteMaterial->SetFloat("_FogAmbient", ambient);
}

void CameraVignette::WriteMaterial(float shownIntensity, float shownIris) {
  if (!vignetteMaterial) return;
  vignetteMaterial->SetFloat("_Intensity", shownIntensity);
  vignetteMaterial->SetFloat("_FogIris", shownIris);
  vignetteMaterial->SetFloat("_FogRadius", radius);
}

void CameraVignette::PlayerEventCharging() { flicker = false; }

void CameraVignette::PlayerEventEnergyFlicker(const Boolean* on) {
  // A null argument counts as off.
  flicker = on && on->val;
  // The next physics step already jumps.
  flickerTimeCurrent = flickerTimeMax;
}

void CameraVignette::PlayerEventNoEnergy() { flicker = false; }
