#pragma once
// Where an object is: local position, rotation and scale relative to its parent.
// World values are derived on demand by walking up the parents.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace glow {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject* object() const { return object_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(Quat q) { localRotation_ = q; Touch(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;  // world scale, ignoring skew
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  // Angle about the view axis in degrees: the play-plane rotation.
  float angle() const { return rotation().Angle(); }
  void SetAngle(float degrees) { SetRotation(Quat::FromAngle(degrees)); }

  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ * Quat::FromAngle(degrees)); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation().Rotate(local); }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse().Rotate(world); }
  Vec3 right() const { return TransformDirection({1, 0, 0}); }
  Vec3 up() const { return TransformDirection({0, 1, 0}); }
  Vec3 forward() const { return TransformDirection({0, 0, 1}); }

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless keepWorld is false.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by a path of names ("Arm/Hand"); nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

  // Rises whenever this transform or any parent moves; lets physics and drawing notice
  // moves they did not make without a callback per change.
  uint64_t version() const;

 private:
  void Touch() { ++localVersion_; }
  void DetachFromParent();

  SceneObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t localVersion_ = 0;
  uint64_t parentEpoch_ = 0;  // bumps when the parent changes
};

}  // namespace glow
