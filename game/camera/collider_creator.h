#pragma once
// Gives an edge and a polygon volume the outline of a mesh, so that what is drawn is what is
// solid. A strip mesh lists its lower edge first and its upper edge second: `cutHalf` takes
// the first half, `flip` the second, `close` joins the last point back to the first.
#include <vector>

#include "engine/physics/edge_volume.h"
#include "engine/physics/polygon_volume.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

class ColliderCreator : public glow::Behaviour {
 public:
  bool create = false;  // set it (editor, animation, tool) to take the outline once
  bool flip = false;
  bool cutHalf = true;
  bool close = true;
  glow::Ref<glow::MeshRenderer> mesh;
  glow::Ref<glow::EdgeVolume> edgeCollider;        // each optional
  glow::Ref<glow::PolygonVolume> polygonCollider;

  // The points taken from a mesh's vertices.
  static std::vector<glow::Vec2> Outline(const std::vector<glow::Vec3>& vertices, bool flip, bool cutHalf, bool close);

  static void Describe(glow::ClassBuilder<ColliderCreator>& c);

  void Update() override;
};
