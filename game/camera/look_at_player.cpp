/*
 * Turns the object towards the player on each physics step: FixedUpdate takes the direction
 * between the two positions and LookRotation makes it a quaternion, by way of three perpendicular
 * axes.
 */
#include "game/camera/look_at_player.h"

#include <cmath>

#include "engine/scene/class_builder.h"
#include "engine/scene/scene.h"

GLOW_COMPONENT(LookAtPlayer)

glow::Quat LookAtPlayer::LookRotation(glow::Vec3 direction) {
  const glow::Vec3 f = direction.Normalized();
  glow::Vec3 up{0, 1, 0};
  // Looking straight up or down: any right-hand side will do.
  if (std::abs(glow::Dot(f, up)) > 0.9999f) up = {0, 0, -1};
  const glow::Vec3 r = glow::Cross(up, f).Normalized();
  const glow::Vec3 u = glow::Cross(f, r);
  // The rotation matrix with columns r, u, f, as a quaternion.
  const float trace = r.x + u.y + f.z;
  // The branches pick the largest of w, x, y and z to divide by, which keeps s well away from
  // zero. For a direction of +z the axes are the identity, the trace is 3, s is 4 and w is 1.
  glow::Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
    q = {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
  }
  return q;
}

void LookAtPlayer::Start() { player = object()->scene()->FindWithTag("Player"); }

void LookAtPlayer::FixedUpdate() {
  if (!player) return;
  const glow::Vec3 d = player->transform().position() - transform().position();
  // At the same spot there is no direction to normalize, so the old rotation stays.
  if (d.LengthSquared() < 1e-12f) return;
  transform().SetRotation(LookRotation(d));
}
