#pragma once
// A zone that changes what happens to the followers inside: their speed, whether they keep
// following, and what they still collide with. The speeder only counts and times the followers
// and switches itself; each follower reads these settings and applies them to itself.
#include <string>

#include "engine/physics/volume.h"
#include "engine/render/sprite_renderer.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/boolean.h"
#include "game/level/touch_count.h"

// On every speeder zone of a level.
class Speeder : public glow::Behaviour {
 public:
  static inline const std::string EVENT_TIMEOUT = "SpeederEventTimeout";
  static inline const std::string EVENT_DISABLED = "SpeederEventDisabled";

  // --- Editor fields (set in scene files) ---
  bool isActive = true;  // the state at level start; then the state asked for
  bool releaseFromTarget = true;  // a follower entering lets go of what it follows
  bool releaseFromTargetAfterTime = true;  // it lets go once `time` has passed inside
  bool disableCollisionLogic = false;  // a follower entering moves to the "JustFollower" layer
  bool disableCollisionLogicAfterTime = false;  // it moves there once `time` has passed
  float speedFactor = 0;  // a follower's speed inside, as a multiple of its own
  float time = 0;  // seconds a follower's speed takes to change, and until the timeout
  glow::Ref<glow::SpriteRenderer> speederSprite;  // may be empty; followers sort just above it

  // --- Run-time state ---
 private:
  int followerOnSpeeder = 0;  // count of followers inside
  bool levelStarted = true;  // false after the finish: timeouts are no longer sent
  bool isCurrentlyActive = true;  // the state last applied
  // Who is inside, so that a follower is counted once and the exits that follow switching
  // the volume off count nothing.
  TouchCount touching;

 public:
  static void Describe(glow::ClassBuilder<Speeder>& c);

  // Engine calls.
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

  // Event handler and by-name operations (receiver messages of a trigger).
  void PlayerEventLevelFinish(const Boolean* ignored);
  void MakeActive();
  void MakeInactive();
  void Released() {}

  // Helpers, and views for the followers.
  glow::Routine Timeout(glow::Ref<glow::SceneObject> follower);

  bool IsActive() const { return isActive; }
  bool GetDisableCollisionLogic() const { return disableCollisionLogic; }
  bool GetDisableCollisionLogicAfterTime() const { return disableCollisionLogicAfterTime; }
  int GetFollowerOnSpeeder() const { return followerOnSpeeder; }
  float GetTime() const { return time; }
  float GetSpeedFactor() const { return speedFactor; }
  bool GetReleaseFromTarget() const { return releaseFromTarget; }
  bool GetReleaseFromTargetAfterTime() const { return releaseFromTargetAfterTime; }
  bool HasSprite() const { return static_cast<bool>(speederSprite); }
  std::string GetSortingLayerName() const;
  int GetSortingLayerOrder() const;

 private:
  void SetVolumeEnabled(bool on);
};
