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

class Speeder : public glow::Behaviour {
 public:
  static inline const std::string EVENT_TIMEOUT = "SpeederEventTimeout";
  static inline const std::string EVENT_DISABLED = "SpeederEventDisabled";

 private:
  int followerOnSpeeder = 0;
  bool levelStarted = true;

 public:
  bool isActive = true;

 private:
  bool isCurrentlyActive = true;

 public:
  bool releaseFromTarget = true;
  bool releaseFromTargetAfterTime = true;
  bool disableCollisionLogic = false;
  bool disableCollisionLogicAfterTime = false;
  float speedFactor = 0;
  float time = 0;
  glow::Ref<glow::SpriteRenderer> speederSprite;

  static void Describe(glow::ClassBuilder<Speeder>& c);

  void Start() override;
  void Update() override;
  void PlayerEventLevelFinish(const Boolean* ignored);
  void MakeActive();
  void MakeInactive();
  void Released() {}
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

  void OnTriggerEnter(const glow::Contact& contact) override;
  void OnTriggerExit(const glow::Contact& contact) override;

 private:
  void SetVolumeEnabled(bool on);
  // Who is inside, so that a follower is counted once and the exits that follow switching
  // the volume off count nothing.
  TouchCount touching;
};
