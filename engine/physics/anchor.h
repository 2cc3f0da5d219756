#pragma once
// Engine-internal: one Box2D body and the volumes riding on it. It is a Body component's, or
// the fixed body made for the volumes of an object that has no Body above it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/body.h"

class b2Body;

namespace glow {
class SceneObject;
class Volume;
}  // namespace glow

namespace glow::physics {

struct Anchor {
  b2Body* b2 = nullptr;
  SceneObject* object = nullptr;
  Body* body = nullptr;            // null for a fixed anchor
  std::vector<Volume*> volumes;
  uint64_t serial = 0;             // creation order, so work is done in the same order every run
  int depth = 0;                   // parents are written back before their children
  uint64_t syncedVersion = 0;      // the transform's version when body and transform last agreed
  std::optional<BodySettings> given;  // the body's fields as last handed to Box2D
  bool massStale = true;
  Vec2 writtenPosition;            // the pose physics last wrote to the transform
  float writtenAngle = 0;          // radians, as Box2D keeps it
  bool turnUnseen = false;         // the object's heading was kept from Box2D (it changes nothing there)
};

}  // namespace glow::physics
