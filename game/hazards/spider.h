#pragma once
// A spider guarding a net. It keeps facing the creature; when the creature comes close with
// followers while the net is open, it turns away and weaves the net anew: the net closes and
// its switch is armed again, so the player must open it once more. The net boss drives its
// further animations (destroyed, done, spawning).
#include "engine/anim/animator.h"
#include "engine/base/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/integer.h"
#include "game/hazards/netz.h"
#include "game/level/trigger.h"

class Spider : public glow::Behaviour {
 public:
  // Animation "state" values.
  static constexpr int STATE_IDLE = 0, STATE_CREATE = 1, STATE_DESTROY = 2, STATE_SPAWN = 3, STATE_GONE = 4;

  glow::Ref<glow::SceneObject> createDirection;  // it weaves facing away from this point
  glow::Ref<glow::SceneObject> spinne;            // the body that turns
  glow::Ref<Trigger> netzTrigger;
  glow::Ref<Netz> netz;
  glow::Ref<glow::Animator> animator;  // int "state", float "idleSpeed"

  static void Describe(glow::ClassBuilder<Spider>& c);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const glow::Contact& contact) override;

  void SetRotationSpeed(float speed) { rotationSpeed = speed; }
  void LevelEventFollowerOnPlayerChanged(const Integer* count);
  void PlayDestroyAnimation() { SetState(STATE_DESTROY); }
  void PlayDoneAnimation();
  void PlaySpawnAnimation() { SetState(STATE_SPAWN); }
  void OnCreateAnimationDone();
  void OnDestroyAnimationDone() { SetState(done ? STATE_GONE : STATE_IDLE); }
  void OnSpawnAnimationDone() { SetState(STATE_IDLE); }

  // Views for tests.
  bool IsReCreating() const { return reCreate; }
  bool IsFollowingPlayer() const { return followPlayer; }
  float GetRotationSpeed() const { return rotationSpeed; }

 private:
  void SetState(int state);

  bool followPlayer = true;
  bool reCreate = false;
  bool done = false;
  glow::Ref<glow::SceneObject> player;
  float rotationSpeed = 4;
  int followerOnPlayer = 0;
  glow::Quat lastTargetRot;
};
