#pragma once
// A float that moves from one value to another over a given time, one frame step per
// GetLerpValue. The id names the current run, so a caller can restart it only when its goal
// changes (ResetToggle); IsDoneToggle says once per run that the end was reached.
#include <string>

class LerpFloat {
 public:
  // A run that is already done: from 0 to 0 over one second.
  LerpFloat();
  LerpFloat(std::string id, float fromValue, float toValue, float currentValue, float lerpTime);

  // Reset, unless `id` names the run already going (then nothing changes).
  void ResetToggle(const std::string& id, float fromValue, float toValue, float currentValue,
                   float lerpTime);
  // Starts a run at `currentValue` that moves at the speed of the whole range: from `fromValue`
  // to `toValue` in `lerpTime` seconds.
  void Reset(std::string id, float fromValue, float toValue, float currentValue, float lerpTime);
  // True once after the run has reached its end; never for a run that began there.
  bool IsDoneToggle();
  bool IsDone() const { return currentValue == toValue; }
  // Advances by the time step of the tick that calls it (frame or physics) and answers the
  // new value; the end value comes out exactly.
  float GetLerpValue();
  const std::string& GetId() const { return id; }

 private:
  std::string id;
  float currentTime = 0;   // seconds since the last reset
  float lerpTime = 1;      // seconds of a full run
  float fromValue = 0;
  float offsetValue = 0;   // how far from fromValue the run began
  float toValue = 0;
  float currentValue = 0;
  bool isDoneToggle = true;
  int lerpDirection = 1;   // +1 rising, -1 falling
};
