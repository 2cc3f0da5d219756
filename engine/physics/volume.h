#pragma once
// The shapes physics knows an object by. A volume belongs to the nearest Body on its object or
// its parents; an object with volumes and no body above it gets a fixed body of its own that
// follows its transform. Solid volumes collide; triggers only report overlaps. The shape
// fields may be changed at any time (by code or animation); physics picks the change up
// before its next step.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/outline.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

class b2Fixture;

namespace glow {

class Body;
class PhysicsWorld;
namespace physics { struct Anchor; }

// An axis-aligned box in the play plane, world units.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Volume : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset;            // where the shape's centre sits in the object's own space
  float friction = 0.4f;  // 0 slides like ice
  float bounciness = 0;   // 0 stops dead, 1 bounces back at full speed

  template <class T>
  static void Describe(ClassBuilder<T>& c) {
    c.Field("isTrigger", &Volume::isTrigger);
    c.Field("offset", &Volume::offset);
    c.Field("friction", &Volume::friction, CheckMaterial);
    c.Field("bounciness", &Volume::bounciness, CheckMaterial);
  }

  // What is wrong with a friction or bounciness value (empty when fine).
  static std::string CheckMaterial(const float& v);

  // Creation order: contact reports between volumes go out in this order.
  uint64_t id() const { return id_; }
  // The body this volume moves with; null while out of play and for a fixed volume.
  Body* attachedBody() const;
  // Box around the shape in the world, also while the volume is disabled.
  Bounds2D bounds() const;
  // The shape in the world: what the debug overlay draws.
  physics::Outline WorldOutline() const;

  // The shape in the object's own space, offset applied. What is wrong with the fields (a
  // negative radius, too few points) goes to `problem`; the shape is then clamped or empty.
  virtual physics::Outline LocalOutline(std::string* problem = nullptr) const = 0;
  // The fields the shape is made of, so that physics notices when code or animation change them.
  virtual void AppendShapeKey(std::vector<float>& key) const = 0;

 protected:
  Volume();
  static void AppendPoints(std::vector<float>& key, const std::vector<Vec2>& points);

 private:
  friend class PhysicsWorld;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged(int oldLayer) override;

  uint64_t id_;
  PhysicsWorld* world_ = nullptr;
  physics::Anchor* anchor_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<float> builtKey_;       // AppendShapeKey when the fixtures were made
  physics::Affine2 builtPlacement_;   // and where in the body they were put
  uint64_t seenVersion_ = 0;          // the transform's version when placement was last checked
};

}  // namespace glow
