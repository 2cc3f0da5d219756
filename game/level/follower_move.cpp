// How a follower moves: waiting to be seen, wandering in free directions, steering towards
// its target, its speed under a speeder, giving up a blocked way, and the ride into the goal.
#include <cmath>

#include "engine/physics/queries.h"
#include "engine/runtime/engine.h"
#include "game/core/event_handler.h"
#include "game/hazards/speeder.h"
#include "game/level/follower.h"
#include "game/level/slerp_vector.h"

namespace {
// Wander directions tried from a random start angle, a quarter turn apart.
constexpr int kWanderTurns[] = {0, 90, 180, 270, 360};
// How small a rescued follower gets on its way into the goal, and how near it must come.
constexpr glow::Vec3 kGoalScale{0.2f, 0.2f, 1};
constexpr float kGoalReach = 1;
}  // namespace

bool Follower::CheckFirstTimeSeen() {
  if (hasBeenSeen) return true;
  if (!levelStarted) return false;
  if (waitForSeen && !(followerSpriteRenderer && followerSpriteRenderer->isVisible())) return false;
  hasBeenSeen = true;
  return true;
}

bool Follower::RayCastCheckForObstacle(glow::Vec3 v, bool includeTriggers) const {
  const glow::Vec3 here = transform().position();
  const float length = glow::Vec3{v.x, v.y, here.z}.Length();
  return glow::RayCastAny(here.xy(), v.xy(), length, [includeTriggers](const glow::RayHit& hit) {
    if (hit.isTrigger) return includeTriggers && hit.object->CompareTag("WindEnd");
    return hit.object->CompareTag("World") || hit.object->CompareTag("Obstacle");
  });
}

void Follower::CheckPathToTarget() {
  if (!TargetIsPlayer() && !HasSucker()) return;
  const glow::Vec3 way = target->transform().position() - transform().position();
  if (RayCastCheckForObstacle(way, false)) {
    if (lastSawPlayerTime >= releasePlayerAfterTime) ReleaseFollowerFromTarget();
    lastSawPlayerTime += kCheckInterval;
  } else {
    lastSawPlayerTime = 0;
  }
}

void Follower::CalcRandomMovement() {
  if (HasLevelEndWind() || HasWind()) {
    randomMovement = lastRandomMovement = {};
    return;
  }
  const float step = glow::GetTime().fixedDeltaTime;
  if (lastRandomTime >= kCheckInterval) {
    const int start = glow::GetRandom().Range(0, 360);
    const glow::Vec3 right = transform().right();
    for (int turn : kWanderTurns) {
      glow::Vec3 d = glow::Quat::FromAngle(static_cast<float>((start + turn) % 360)).Rotate(right);
      d = d.Length() > 1e-5f ? d.Normalized() * randomDistance : glow::Vec3{};
      if (!RayCastCheckForObstacle(d, true)) {
        lastRandomMovement = d;
        break;
      }
      lastRandomMovement = {};
    }
    lastRandomTime = 0;
  }
  lastRandomTime += step;
  randomMovement = SlerpVector(randomMovement, lastRandomMovement, step * randomSpeed);
}

void Follower::MoveAndRotate() {
  if (!rigigbody) return;
  const float step = glow::GetTime().fixedDeltaTime;
  randomMovement.z = 0;
  const glow::Vec2 delta = (GetTarget()->transform().position() - transform().position()).xy();
  const glow::Vec2 velocity = (delta + randomMovement.xy()) * step * speed;
  rigigbody->SetVelocity(velocity);
  glow::Vec2 heading = HasTarget() ? delta : velocity;
  if (HasLevelEndWind() || HasWind()) heading = -heading;  // blown creatures face away from the pull
  if (heading.Length() > 0.5f)
    targetRot = glow::FacingAlong(heading);
  // Until the first heading there is nothing to turn towards.
  if (targetRot == glow::Quat{0, 0, 0, 0}) return;
  transform().SetRotation(glow::Slerp(transform().rotation(), targetRot, step * 25));
}

void Follower::HandleSpeed() {
  if (speeder) speedLerp.ResetToggle("speeder", startSpeed, startSpeed * speeder->GetSpeedFactor(), speed, speeder->GetTime());
  else speedLerp.ResetToggle("follower", 0, startSpeed, speed, speedRecoveryTime);
  speed = speedLerp.GetLerpValue();
}

void Follower::DisableAtEnd() {
  if (!HasLevelEndWind()) return;
  const float step = glow::GetTime().fixedDeltaTime;
  transform().SetLocalScale(SlerpVector(transform().localScale(), kGoalScale, 2 * step));
  const glow::Vec3 centre = target->transform().position();
  const glow::Vec3 here = transform().position();
  if (glow::Distance(glow::Vec3{centre.x, centre.y, 0}, here) > kGoalReach) return;
  // Rescued: it is counted once and leaves play; an inactive listener would only fill the log.
  StopListening();
  EventHandler::DispatchEvent(EVENT_IN_GOAL, std::make_shared<Boolean>(true));
  object()->SetActive(false);
}
