#pragma once
// The saved result of one level, keyed by the level's scene name. A run fills the last-run
// values and sets justBeaten; the overworld folds them into the best values and clears the
// two flags. Fields in the order stored files have them.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/payload.h"

class LevelData : public glow::Boxed {
 public:
  std::optional<std::string> name;  // the level's scene name; absent only in foreign files
  float timeMax = 0;                // seconds the last finished run was allowed
  float timeNeeded = 0;             // seconds the last finished run took
  float points = 0;
  float bestPoints = 0;
  int32_t followerAlive = 0;        // followers in the level at the end of the last run
  int32_t followerInGoal = 0;       // followers rescued in the last run
  float percentFinished = 0;        // 100 * followerInGoal / followerAlive of the last run
  int32_t bestFollowerInGoal = 0;
  float bestPercentFinished = 0;    // percentFinished of the run that set bestFollowerInGoal
  bool firstTimeBeaten = false;     // the record was made by the run just finished
  bool justBeaten = false;          // the overworld has not yet taken the run's result over

  std::string Describe() const override { return "LevelData " + name.value_or("(no name)"); }
};
