#pragma once
// A glowing ribbon drawn behind the creature: every `maxMeshTime` seconds, if the creature has
// moved on by `meshDistance`, one more quad eases after it. The trail stays for the level.
// The ribbon's object should stay put (its mesh is in the object's own space).
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class PlayerTrail : public glow::Behaviour {
 public:
  float width = 0.015f;                  // half width of the ribbon, world units
  glow::Ref<glow::SceneObject> player;   // the creature (found by its tag when not set)
  glow::Color activeColor{0.6f, 0.95f, 1, 1};
  float maxMeshTime = 0.18f;             // seconds between two samples
  float meshDistance = 0.5f;             // the creature must have moved this far, world units
  std::vector<glow::Vec3> vertices;
  std::vector<int> triangles;
  std::vector<glow::Color> colors;

  static void Describe(glow::ClassBuilder<PlayerTrail>& c);

  void Start() override;
  void FixedUpdate() override;

 private:
  float meshTime = 0;
  int meshIndex = 0;
  glow::Vec3 lastPosition;
  glow::Quat lastRot;
  glow::Ref<glow::MeshRenderer> mesh;
};
