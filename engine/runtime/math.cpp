#include "engine/runtime/math.h"

namespace glow {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix terms for the y * x * z order.
  float sx = 2.0f * (w * x - y * z);
  sx = std::clamp(sx, -1.0f, 1.0f);
  float ax = std::asin(sx);
  float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  return {ax * kRadToDeg, ay * kRadToDeg, az * kRadToDeg};
}

}  // namespace glow
