#pragma once
// A small light a station throws at a lost follower: it flies straight at it, leaves a thin
// glowing ribbon on the way, lingers a while and fades out.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/lerp_float.h"

class FollowLight : public glow::Behaviour {
 public:
  // Closer than this (world units) the light has arrived.
  static constexpr float kArrivalDistance = 0.75f;

  float speed = 100;       // world units per second
  float maxLifeSpan = 8;   // seconds the ribbon stays after arrival
  float width = 0.015f;    // half width of the ribbon
  glow::Ref<glow::SceneObject> target;
  glow::Ref<glow::SceneObject> follow;  // the flying light
  glow::Ref<glow::Animator> lichtAnimator;  // bool parameter "isBuff"
  glow::Color activeColor{0.6f, 0.95f, 1, 1};
  glow::Color inactiveColor{1, 0, 0, 1};
  std::unique_ptr<LerpFloat> colorTimeLerp;  // made when the fade starts
  glow::Color currentColor, targetColor;
  glow::Quat targetRot;
  float maxMeshTime = 0.18f;  // seconds between ribbon segments
  float meshTime = 0;
  int meshIndex = 0;
  std::vector<glow::Vec3> newVertices;
  std::vector<int> newTriangles;
  std::vector<glow::Color> newColor;
  glow::Ref<glow::MeshRenderer> mesh;

  static void Describe(glow::ClassBuilder<FollowLight>& c);

  void Start() override;
  void FixedUpdate() override;

  void SetTarget(glow::SceneObject* follower) { target = follower; }
  void MoveAndRotate();
  void AddMesh();
  glow::Routine GoToColor();
  void HandleColor();
};
