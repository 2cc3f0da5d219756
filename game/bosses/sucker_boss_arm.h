#pragma once
// One arm of the mother sucker: a sucker head on a long stalk that keeps to its rest place,
// shies away from the creature when it comes near, and reports to the boss when its head is
// knocked off. A knocked arm pulls back to its hurt place until the boss lights it again.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class SuckerBase;
class SuckerBoss;

class SuckerBossArm : public glow::Behaviour {
 public:
  // Stalk pieces' sprites are jittered by up to this much at creation, in x and y, and turned
  // by up to kStalkTwist degrees, so that the stalk does not look like a string of beads.
  static constexpr float kStalkJitter = 0.35f;
  static constexpr float kStalkTwist = 8;
  // The palest a stalk piece is drawn, towards the arm's end.
  static constexpr float kStalkDarkest = 0.5f;
  // How fast the arm turns to face the creature (or its root), per second.
  static constexpr float kTurnRate = 5;

 private:
  glow::Ref<glow::SceneObject> player;
  bool hurt = false;
  bool isActive = false;

 public:
  glow::Ref<SuckerBoss> suckerBoss;
  float dodgeSpeed = 100;
  float dodgeStartDistance = 10;
  glow::Ref<glow::SceneObject> arm;
  glow::Ref<glow::SceneObject> stengelPosition;
  glow::Ref<glow::SceneObject> hurtPosition;
  glow::Ref<glow::SceneObject> defaultPosition;
  glow::Ref<glow::Animator> animator;  // int parameter "state": 1 to 3 the phase, 4 the end
  glow::Ref<SuckerBase> suckerBase;
  glow::Ref<glow::SceneObject> stengelTemplate;

 private:
  std::vector<glow::Ref<glow::SceneObject>> stengelArray;

 public:
  glow::Ref<glow::Body> rigidBody;

  static void Describe(glow::ClassBuilder<SuckerBossArm>& c);

  void Start() override;
  void FixedUpdate() override;

  void SetState(int state);
  void SetDodgeSpeed(float speed) { dodgeSpeed = speed; }
  void SetDodgeDistance(float distance) { dodgeStartDistance = distance; }
  void SetDisableDistance(float distance);
  void SetRecoverSpeed(float speed);
  void Activate();
  void Deactivate();
  void MakeActive();
  void MakeInactive();
  void Move();

  bool IsHurt() const { return hurt; }
  bool IsLive() const { return isActive; }
  const std::vector<glow::Ref<glow::SceneObject>>& Stalk() const { return stengelArray; }

 private:
  void BuildStalk();
  void LayStalk(glow::Vec3 from, glow::Vec3 root);
};
