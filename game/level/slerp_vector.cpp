/*
 * Splits each vector into length and unit direction, turns the direction through a share t of the
 * angle between them and blends the lengths separately.
 */
#include "game/level/slerp_vector.h"

#include <cmath>

glow::Vec3 SlerpVector(glow::Vec3 from, glow::Vec3 to, float t) {
  t = glow::Clamp01(t);
  const float fromLength = from.Length(), toLength = to.Length();
  if (fromLength < 1e-6f || toLength < 1e-6f) return glow::Lerp(from, to, t);
  const glow::Vec3 a = from / fromLength, b = to / toLength;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float cosAngle = std::clamp(glow::Dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  glow::Vec3 direction;
  if (angle < 1e-4f) {
    direction = glow::Lerp(a, b, t).Normalized();
  } else {
    // Opposite vectors have no single arc; turn through the play plane, about the view axis.
    glow::Vec3 axis = glow::Cross(a, b);
    // When a itself lies along z, turning about z would not move it, so y serves instead.
    if (axis.Length() < 1e-6f) axis = glow::Cross(a, {0, 0, 1}).Length() > 1e-6f ? glow::Vec3{0, 0, 1} : glow::Vec3{0, 1, 0};
    direction = glow::Quat::AngleAxis(angle * t * glow::kRadToDeg, axis).Rotate(a);
  }
  return direction * glow::Lerp(fromLength, toLength, t);
}
