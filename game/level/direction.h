#pragma once
// A sign showing how far the goal is, in steps of 5 m: straight there, or along an edge line
// that traces the way when one is set.
#include "engine/physics/edge_volume.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class Direction : public glow::Behaviour {
 public:
  // The sign's face and its three shadow layers all show the same text.
  glow::Ref<glow::TextMesh> text, textSub, textSubSub, textSubSubSub;
  glow::Ref<glow::EdgeVolume> edgeCollider;  // may be empty

  static void Describe(glow::ClassBuilder<Direction>& c);
  void Start() override;

  // Metres shown for a way of `distance` units: the nearest multiple of 5, halves to the even one.
  static int ShownMetres(float distance);
};
