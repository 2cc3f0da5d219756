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

// On the follow-light template a charging station throws at each follower.
class FollowLight : public glow::Behaviour {
 public:
  // Closer than this (world units) the light has arrived.
  static constexpr float kArrivalDistance = 0.75f;

  // --- Editor fields (set in scene files) ---
  float speed = 100;       // world units per second
  float maxLifeSpan = 8;   // seconds the ribbon stays after arrival, before its half-second fade
  float width = 0.015f;    // half width of the ribbon, world units
  glow::Ref<glow::SceneObject> follow;  // the flying light
  glow::Ref<glow::Animator> lichtAnimator;  // bool parameter "isBuff"
  glow::Color activeColor{0.6f, 0.95f, 1, 1};  // the ribbon as it is laid
  glow::Color inactiveColor{1, 0, 0, 1};  // the ribbon at the end of its fade
  float maxMeshTime = 0.18f;  // seconds between ribbon segments

  // --- Run-time state ---
  glow::Ref<glow::SceneObject> target;  // the follower it flies to; none once arrived
  std::unique_ptr<LerpFloat> colorTimeLerp;  // made when the fade starts
  glow::Color currentColor, targetColor;  // the fade from and to
  glow::Quat targetRot;  // the heading the flying light turns towards
  float meshTime = 0;  // seconds since the last ribbon segment
  int meshIndex = 0;  // the next segment's first vertex (four per segment)
  std::vector<glow::Vec3> newVertices;  // the ribbon's mesh so far
  std::vector<int> newTriangles;
  std::vector<glow::Color> newColor;
  glow::Ref<glow::MeshRenderer> mesh;

  static void Describe(glow::ClassBuilder<FollowLight>& c);

  // Engine calls.
  void Start() override;
  void FixedUpdate() override;

  // For the station that throws it, and helpers.
  void SetTarget(glow::SceneObject* follower) { target = follower; }
  void MoveAndRotate();
  void AddMesh();
  glow::Routine GoToColor();
  void HandleColor();
};
