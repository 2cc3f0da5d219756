/*
 * Copies a mesh's vertices, flattened to x and y, into the volumes when create is raised. Update
 * does this once per request, and Outline picks which part of the vertex list to use.
 */
#include "game/camera/collider_creator.h"

#include "engine/scene/class_builder.h"

void ColliderCreator::Describe(glow::ClassBuilder<ColliderCreator>& c) {
  c.Field("create", &ColliderCreator::create);
  c.Field("flip", &ColliderCreator::flip);
  c.Field("cutHalf", &ColliderCreator::cutHalf);
  c.Field("close", &ColliderCreator::close);
  c.Field("mesh", &ColliderCreator::mesh);
  c.Field("edgeCollider", &ColliderCreator::edgeCollider);
  c.Field("polygonCollider", &ColliderCreator::polygonCollider);
}
GLOW_COMPONENT(ColliderCreator)

std::vector<glow::Vec2> ColliderCreator::Outline(const std::vector<glow::Vec3>& vertices, bool flip, bool cutHalf,
                                                 bool close) {
  std::vector<glow::Vec2> points;
  // With 8 vertices, cutHalf alone takes 0 to 3, flip takes 4 to 7 whatever cutHalf says, and
  // neither takes all 8. An odd count puts the extra vertex in the second half.
  const size_t count = vertices.size(), half = count / 2;
  const size_t first = flip ? half : 0;
  const size_t last = cutHalf && !flip ? half : count;  // one past
  for (size_t i = first; i < last; ++i) points.push_back(vertices[i].xy());
  if (close && !points.empty()) points.push_back(points.front());
  return points;
}

void ColliderCreator::Update() {
  if (!create) return;
  if (mesh) {
    const std::vector<glow::Vec2> points = Outline(mesh->mesh.vertices(), flip, cutHalf, close);
    if (edgeCollider) edgeCollider->points = points;
    if (polygonCollider) polygonCollider->points = points;
  }
  // Lowered even when no mesh is set, so such a request is used up, not kept waiting.
  create = false;
}
