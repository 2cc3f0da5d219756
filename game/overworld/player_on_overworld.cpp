/*
 * Eases the creature sideways toward the main camera on each fixed step and tilts it by the
 * distance just moved. When an entrance announces that it is being entered, the handler parents
 * the creature to that entrance's holder, ends the flying animation and plays the go-in clip. The
 * moveable flag gates the fixed step only; calling the follow operation by name moves the creature
 * regardless.
 */
#include "game/overworld/player_on_overworld.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "game/core/event_handler.h"
#include "game/overworld/overworld_level_chooser.h"

namespace {

// From one angle toward another by a fraction, along the shorter way round.
float LerpAngle(float from, float to, float t) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough. From 350 to
  // 10 the difference is -340, which becomes 20, and the angle goes up through 360 instead of back
  // down.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * glow::Clamp01(t);
}

}  // namespace

void PlayerOnOverworld::Describe(glow::ClassBuilder<PlayerOnOverworld>& c) {
  c.Field("speed", &PlayerOnOverworld::speed);
  c.Field("moveable", &PlayerOnOverworld::moveable);
  c.Field("animator", &PlayerOnOverworld::animator);
  c.Field("audioSource", &PlayerOnOverworld::audioSource);
  c.Field("audioGoInClip", &PlayerOnOverworld::audioGoInClip);
  c.Op(OverworldLevelChooser::EVENT_GO_IN, &PlayerOnOverworld::OverworldLevelChooserEventGoIn);
  c.Op("FollowCamera", &PlayerOnOverworld::FollowCamera);
}
GLOW_COMPONENT(PlayerOnOverworld)

void PlayerOnOverworld::Start() {
  if (animator) animator->SetBool("fly", true);
  EventHandler::AddEventListener(OverworldLevelChooser::EVENT_GO_IN, this);
}

void PlayerOnOverworld::OverworldLevelChooserEventGoIn(OverworldLevelChooser* entrance) {
  if (entrance && entrance->GetPlayerParentTransform())
    transform().SetParent(&entrance->GetPlayerParentTransform()->transform());
  if (animator) animator->SetBool("fly", false);
  if (!audioSource) return;
  // Volume and loop are set again so that the clip plays once at full volume, however the source
  // was last used.
  audioSource->Stop();
  audioSource->volume = 1;
  audioSource->loop = false;
  audioSource->clip = audioGoInClip;
  audioSource->Play();
}

void PlayerOnOverworld::FixedUpdate() {
  if (moveable) FollowCamera();
}

void PlayerOnOverworld::FollowCamera() {
  glow::Camera* camera = glow::Camera::main();
  if (!camera) return;
  const float step = glow::GetTime().fixedDeltaTime;
  glow::Vec3 p = transform().position();
  // With speed 1, a step of 0.02 and a gap of 5, the creature moves 0.1, and the tilt below aims
  // for -9 degrees. The clamp there keeps the target within 90 degrees either way.
  const float a = step * speed * (camera->transform().position().x - p.x);
  p.x += a;
  transform().SetPosition(p);

  const float tilt = -std::clamp(a, -1.0f, 1.0f);
  const glow::Vec3 angles = transform().rotation().EulerAngles();
  // The cap stops a long step from overshooting: 0.02 closes 0.4 of the remaining angle, and 0.05
  // or more closes all of it.
  const float z = LerpAngle(angles.z, tilt * 90, std::min(1.0f, 20 * step));
  transform().SetRotation(glow::Quat::Euler(angles.x, angles.y, z));
}
