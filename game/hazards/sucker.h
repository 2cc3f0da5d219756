#pragma once
// The head of a sucker: a body on a stalk whose light draws followers in. Knocked farther than
// a set distance from its base, it switches off, lets its followers go and the base wilts; a
// soft spring pulls it back over the base all the while, four times as hard while it is off.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_volume.h"
#include "engine/physics/volume.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class SuckerBase;

class Sucker : public glow::Behaviour {
 public:
  static inline const std::string EVENT_DISABLED = "SuckerEventDisabled";

 private:
  bool isActive = true;

 public:
  float autoReactivateTime = 1;  // 0 or less: the base never recovers
  std::vector<glow::Ref<glow::SceneObject>> stengelArray;
  float recoverySpeed = 25;
  float disableDistance = 1;
  glow::Ref<glow::Animator> suckerSpriteAnimator;  // bool parameter "down"
  glow::Ref<glow::SceneObject> suckerSpriteGlow;
  glow::Ref<glow::SpriteRenderer> suckerSpriteRenderer;
  glow::Ref<SuckerBase> suckerBase;

 private:
  glow::Ref<glow::Body> rigidBody;

 public:
  glow::Ref<glow::Volume> suckerCollider;
  glow::Ref<glow::CircleVolume> suckerLightCollider;
  glow::Color disableTintColor{0.5f, 0.5f, 0.5f, 1};

  static void Describe(glow::ClassBuilder<Sucker>& c);

  void Start() override;
  void FixedUpdate() override;
  bool IsActive() const { return isActive; }
  void CheckActive();
  void Activate();
  void Deactivate();
  void SetLightRadius(float radius);
  float GetLightRadius() const { return suckerLightCollider ? suckerLightCollider->radius : 0; }
  void Move();
  void AnimateDown(bool down);

 private:
  void Show(bool on);
};
