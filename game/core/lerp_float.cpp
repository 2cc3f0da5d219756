#include "game/core/lerp_float.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/engine.h"

LerpFloat::LerpFloat() : LerpFloat("", 0, 0, 0, 1) {}

LerpFloat::LerpFloat(std::string id, float fromValue, float toValue, float currentValue,
                     float lerpTime) {
  Reset(std::move(id), fromValue, toValue, currentValue, lerpTime);
}

void LerpFloat::ResetToggle(const std::string& id, float fromValue, float toValue,
                            float currentValue, float lerpTime) {
  if (id != this->id) Reset(id, fromValue, toValue, currentValue, lerpTime);
}

void LerpFloat::Reset(std::string id, float fromValue, float toValue, float currentValue,
                      float lerpTime) {
  this->id = std::move(id);
  offsetValue = currentValue - fromValue;
  this->toValue = toValue;
  currentTime = 0;
  this->lerpTime = lerpTime;
  this->fromValue = fromValue;
  // Computed the way GetLerpValue computes its values, so a run that starts at its end is
  // done by the same float equality.
  this->currentValue = (currentValue - fromValue) + fromValue;
  isDoneToggle = IsDone();
  lerpDirection = fromValue > toValue ? -1 : 1;
}

bool LerpFloat::IsDoneToggle() {
  if (!IsDone() || isDoneToggle) return false;
  isDoneToggle = true;
  return true;
}

float LerpFloat::GetLerpValue() {
  if (IsDone()) return toValue;
  currentTime += glow::GetTime().deltaTime;
  // A run of no duration ends at its first step.
  float t = lerpTime > 0 ? std::clamp(currentTime / lerpTime, 0.0f, 1.0f) : 1.0f;
  float v = offsetValue + (fromValue + (toValue - fromValue) * t);
  currentValue = v;
  if (currentTime >= lerpTime || (toValue - v) * static_cast<float>(lerpDirection) <= 0) {
    currentValue = toValue;
    return toValue;
  }
  return v;
}
