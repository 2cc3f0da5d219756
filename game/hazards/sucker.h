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

// On the head of every sucker of a level.
class Sucker : public glow::Behaviour {
 public:
  static inline const std::string EVENT_DISABLED = "SuckerEventDisabled";

  // --- Editor fields (set in scene files) ---
  float autoReactivateTime = 1;  // seconds the base waits before it recovers; 0 or less: never
  std::vector<glow::Ref<glow::SceneObject>> stengelArray;  // stalk pieces, spread evenly from head to base
  // Pull back to the base: the head's velocity is its distance to the base times the frame
  // time times this (a quarter of it while active). Units are 1/time^2.
  float recoverySpeed = 25;
  float disableDistance = 1;  // pulled farther than this from its base, world units, it gives up
  glow::Ref<glow::Animator> suckerSpriteAnimator;  // bool parameter "down"
  glow::Ref<glow::SceneObject> suckerSpriteGlow;  // shown while active; scaled to the light radius
  glow::Ref<glow::SpriteRenderer> suckerSpriteRenderer;  // tinted while inactive
  glow::Ref<SuckerBase> suckerBase;
  glow::Ref<glow::Volume> suckerCollider;  // off while inactive
  glow::Ref<glow::CircleVolume> suckerLightCollider;  // the light that catches followers
  glow::Color disableTintColor{0.5f, 0.5f, 0.5f, 1};

 private:
  // --- Run-time state ---
  bool isActive = true;
  glow::Ref<glow::Body> rigidBody;

 public:
  static void Describe(glow::ClassBuilder<Sucker>& c);

  // Engine calls.
  void Start() override;
  void FixedUpdate() override;

  // By-name operations.
  void Activate();
  void Deactivate();
  void SetLightRadius(float radius);  // world units
  void AnimateDown(bool down);

  // Helpers and views.
  bool IsActive() const { return isActive; }
  void CheckActive();
  float GetLightRadius() const { return suckerLightCollider ? suckerLightCollider->radius : 0; }
  void Move();

 private:
  void Show(bool on);
};
