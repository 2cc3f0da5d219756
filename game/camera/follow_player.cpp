/*
 * Counts off a waiting time in physics steps, then moves the object a share of the remaining gap
 * towards the player on each step, leaving z alone.
 */
#include "game/camera/follow_player.h"

#include "engine/runtime/engine.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"

void FollowPlayer::Describe(glow::ClassBuilder<FollowPlayer>& c) {
  c.Field("waitSecondsBeforeFollow", &FollowPlayer::waitSecondsBeforeFollow);
  c.Field("speed", &FollowPlayer::speed);
}
GLOW_COMPONENT(FollowPlayer)

void FollowPlayer::Start() { player = object()->scene()->FindWithTag("Player"); }

void FollowPlayer::FixedUpdate() {
  const float dt = glow::GetTime().deltaTime;
  if (waited < static_cast<float>(waitSecondsBeforeFollow)) {
    waited += dt;
    return;
  }
  if (!player) return;
  const glow::Vec3 here = transform().position();
  const glow::Vec2 gap = player->transform().position().xy() - here.xy();
  if (gap.Length() <= 0.0001f) return;
  // At speed 1 and a step of 0.02 s, a gap of 10 closes by 0.2, so the motion slows as the gap
  // shrinks.
  const glow::Vec2 step = gap * (speed * dt);
  transform().SetPosition({here.x + step.x, here.y + step.y, here.z});
}
