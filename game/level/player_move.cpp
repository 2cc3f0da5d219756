// How the user holds and steers the creature, and how it settles onto what it rests on.
#include <cmath>
#include <optional>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/level/player.h"
#include "game/level/pointer.h"

void Player::CheckInput() {
  const glow::Input& input = glow::GetInput();
  if (input.pointerDown() && cam) {
    // A press farther away does not take hold, and it does not end a hold that already exists.
    if (PressNear(*cam, PressPosition(input), transform().position(), kGrabRadius)) {
      hasInput = true;
      hasTouch = input.touchCount() > 0;
    }
  }
  if (!hasInput) return;
  bool fingerLifted = false;
  if (hasTouch) {
    if (input.touchCount() == 0) {
      fingerLifted = true;
    } else {
      glow::TouchPhase phase = input.touches()[0].phase;
      fingerLifted = phase == glow::TouchPhase::Ended || phase == glow::TouchPhase::Canceled;
    }
  }
  if (input.pointerUp() || fingerLifted) {
    hasInput = false;
    hasTouch = false;
  }
}

void Player::CalcViewport() {
  if (!cam) return;
  const glow::Rect r = cam->pixelRect();
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // A 1920 by 1080 viewport at the origin gives a limit of 540 and a centre of (960, 540). With
  // inputScreenSize 0.8 the steering circle is then 432 pixels.
  screenLimit = std::min(hx, hy);
  screenVector = {hx + r.x, hy + r.y, 0};
}

void Player::Move() {
  // No aim at all (not held, no target): the body coasts on its own velocity.
  std::optional<glow::Vec3> aim;
  if (hasInput && cam) {
    const glow::Input& input = glow::GetInput();
    glow::Vec2 press = hasTouch && input.touchCount() > 0 ? input.touches()[0].position : input.pointerPosition();
    glow::Vec3 d = glow::Vec3(press, 0) - screenVector;
    // Clamping to the input circle keeps a finger at the screen's edge from flying the
    // creature faster than one on the circle.
    const float limit = screenLimit * inputScreenSize;
    const float length = d.Length();
    // Shortens the offset but keeps its direction. The length check avoids dividing by almost zero
    // when the limit is tiny too.
    if (length > limit) d = length > 1e-5f ? d / length * limit : glow::Vec3{};
    aim = cam->ScreenToWorldPoint(screenVector + d);
  }
  // A target overrides the finger, so a held creature stays on a trigger that will not release it
  // yet.
  if (HasTarget()) aim = target->transform().position();
  if (!aim || !rigid2D) return;
  const glow::Vec3 here = transform().position();
  glow::Vec2 delta{aim->x - here.x, aim->y - here.y};
  if (hasInput && energy == 0) delta *= 0.33334f;
  // With a step of 0.02 s and speed 750 the gain is 15, so an aim 2 units away gives 30 units per
  // second, and a third of that without energy.
  rigid2D->SetVelocity(delta * glow::GetTime().fixedDeltaTime * speed);
}

void Player::MoveToTarget() {
  const float z = transform().position().z;
  // Only depth is handled here, while Move steers x and y. A target at z 0 with thickness 0.5
  // gives a resting depth of -0.5.
  if (HasTarget())
    moveToTargetLerp.ResetToggle("PlayerMovedToTarget", startPosition.z,
                                 target->transform().position().z - thickness, z, 0.2f);
  else
    moveToTargetLerp.ResetToggle("PlayerMovedFromTarget", z, startPosition.z, z, 0.2f);
  glow::Vec3 p = transform().position();
  p.z = moveToTargetLerp.GetLerpValue();
  transform().SetPosition(p);
  SetPlayerScale(p.z);
  if (moveToTargetLerp.IsDoneToggle()) {
    if (moveToTargetLerp.GetId() == "PlayerMovedToTarget") MovedToTarget();
    else MovedFromTarget();
  }
}

void Player::MovedToTarget() {
  onTarget = true;
  // Rotate applies only the turn made since this moment, so landing itself does not twist the
  // creature.
  if (target) targetDiffRotation = target->transform().rotation();
  if (isLevelEnded) PlayHitEndSound();
  else PlayHitTriggerSound();
}

void Player::MovedFromTarget() { onTarget = false; }

void Player::Rotate() {
  const bool hasHeading = !(targetRot == glow::Quat{0, 0, 0, 0});
  if (onTarget && HasTarget()) {
    // Turn along with what the creature rests on, from the heading it arrived with.
    if (hasHeading)
      transform().SetRotation(targetRot * (target->transform().rotation() * targetDiffRotation.Inverse()));
    return;
  }
  if (rigid2D && !HasTarget()) {
    glow::Vec2 v = rigid2D->velocity();
    // Near standstill the velocity gives no useful direction, so the last heading is kept.
    if (v.Length() > 0.05f) targetRot = glow::FacingAlong(v);
  }
  if (targetRot == glow::Quat{0, 0, 0, 0}) return;
  transform().SetRotation(glow::Slerp(transform().rotation(), targetRot, glow::GetTime().fixedDeltaTime * 10));
}

void Player::SetPlayerScale(float z) {
  // Scale falls by 0.03 per unit of z: 0.7 at z 10, 1.3 at z -10. Starting from startPlayerScale
  // keeps repeated calls from compounding.
  const float f = z * -3.0f / 100.0f + 1.0f;
  transform().SetLocalScale(startPlayerScale * f);
}
