/*
 * Turns the spider's body a little each physics step and moves its animation state along. While
 * followPlayer is set the target is the player; OnTriggerEnter clears it and sets reCreate, which
 * turns the body away from createDirection. Once nearly there, FixedUpdate starts the weaving
 * animation, and OnCreateAnimationDone closes the net, rearms the switch and resumes following.
 * The follower count that permits weaving arrives by level event.
 */
#include "game/hazards/spider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/contact.h"
#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"
#include "game/core/event_handler.h"
#include "game/level/level.h"

namespace {

// Degrees between two rotations; 0 when they agree to within rounding.
float SpiderTurnLeft(glow::Quat a, glow::Quat b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot of 0.5
  // gives 2 * 60 = 120 degrees.
  const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  if (dot > 1 - 1e-6f) return 0;
  return 2 * std::acos(std::min(dot, 1.0f)) * glow::kRadToDeg;
}

}  // namespace

void Spider::Describe(glow::ClassBuilder<Spider>& c) {
  c.Field("createDirection", &Spider::createDirection);
  c.Field("spinne", &Spider::spinne);
  c.Field("netzTrigger", &Spider::netzTrigger);
  c.Field("netz", &Spider::netz);
  c.Field("animator", &Spider::animator);
  c.Op(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, &Spider::LevelEventFollowerOnPlayerChanged);
  c.Op("SetRotationSpeed", &Spider::SetRotationSpeed);
  c.Op("PlayDestroyAnimation", &Spider::PlayDestroyAnimation);
  c.Op("PlayDoneAnimation", &Spider::PlayDoneAnimation);
  c.Op("PlaySpawnAnimation", &Spider::PlaySpawnAnimation);
  c.Op("OnCreateAnimationDone", &Spider::OnCreateAnimationDone);
  c.Op("OnDestroyAnimationDone", &Spider::OnDestroyAnimationDone);
  c.Op("OnSpawnAnimationDone", &Spider::OnSpawnAnimationDone);
}
GLOW_COMPONENT(Spider)

void Spider::Start() {
  player = object()->scene()->FindWithTag("Player");
  EventHandler::AddEventListener(Level::EVENT_FOLLOWER_ON_PLAYER_CHANGED, this);
  // Without this the first step would measure the leg movement from a default rotation.
  if (spinne) lastTargetRot = spinne->transform().rotation();
}

void Spider::LevelEventFollowerOnPlayerChanged(const Integer* count) {
  // An event without a count keeps the last known one.
  if (count) followerOnPlayer = count->val;
}

void Spider::FixedUpdate() {
  if (!spinne) return;
  glow::Transform& body = spinne->transform();
  const glow::Vec2 at = body.position().xy();
  glow::Vec2 d;
  if (followPlayer) {
    if (!player) return;
    d = player->transform().position().xy() - at;
  } else {
    if (!createDirection) return;
    d = at - createDirection->transform().position().xy();  // facing away from the marker
  }
  const glow::Quat target = glow::FacingAlong(d);
  const glow::Quat now = body.rotation();
  const float left = SpiderTurnLeft(target, now);
  // Covers a share of the turn that is left, so the body slows as it nears the target: at speed 4
  // and a step of 0.02 s, 8 percent.
  const glow::Quat next = glow::Slerp(now, target, glow::GetTime().deltaTime * rotationSpeed);
  // lastTargetRot holds the rotation applied in the previous step, not the target; a turn of 2
  // degrees in one step gives 10.
  const float legs = 5 * SpiderTurnLeft(next, lastTargetRot);
  lastTargetRot = next;
  body.SetRotation(next);
  // reCreate is cleared at once so that weaving starts a single time, though the body stays within
  // 5 degrees.
  if (left < 5 && reCreate) {
    SetState(STATE_CREATE);
    reCreate = false;
  } else if (animator) {
    animator->SetFloat("idleSpeed", legs);  // the legs move with the turning
  }
}

void Spider::OnTriggerEnter(const glow::Contact& contact) {
  if (!contact.otherObject || !contact.otherObject->CompareTag("Player")) return;
  if (!netz || netz->IsEnabled() || followerOnPlayer <= 0) return;
  followPlayer = false;
  reCreate = true;
}

void Spider::PlayDoneAnimation() {
  // Makes OnDestroyAnimationDone end in STATE_GONE instead of going back to idle.
  done = true;
  SetState(STATE_DESTROY);
}

void Spider::OnCreateAnimationDone() {
  followPlayer = true;
  SetState(STATE_IDLE);
  if (netzTrigger) netzTrigger->Reset();
  if (netz) StartRoutine(netz->Enable());
}

void Spider::SetState(int state) {
  if (animator) animator->SetInteger("state", state);
}
