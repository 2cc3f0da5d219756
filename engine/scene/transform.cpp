/*
 * Derives world position, rotation and scale from local values by climbing the parent chain on
 * each call, with nothing cached. The setters convert world values back to local ones, and
 * SetParent keeps both ends of the parent and child link in step.
 */
#include "engine/scene/transform.h"

#include <algorithm>

namespace glow {

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then move. Unrotated, with position x 1 and scale 2, a local x of 3
  // becomes 7 in the parent's space.
  Vec3 p = localPosition_ + localRotation_.Rotate(Scale(localScale_, local));
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse, outermost ancestor first: x 7 gives (7 - 1) / 2 = 3. An axis
  // scaled to zero has no inverse and yields 0.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 r = localRotation_.Inverse().Rotate(p - localPosition_);
  auto div = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Parenting to itself or a descendant would close a cycle, and the climbs to the root would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values must be read before detaching, while the old parent still counts.
  Vec3 pos = position(), scale = lossyScale();
  Quat rot = rotation();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++parentEpoch_;
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 becomes a local 3; under a zero parent scale
    // the world value is kept as it is.
    auto div = [](float a, float s) { return s != 0 ? a / s : a; };
    SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  Touch();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index is the final place: moving A to 1 in A, B, C gives B,
  // A, C, and 99 means last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

uint64_t Transform::version() const {
  // Sum over the chain: any local change or re-parenting anywhere above changes it.
  uint64_t v = 0;
  // Re-parentings count from bit 32 up, apart from local changes. The sum can drop after a move to
  // a parent with lower counts, so compare for difference, not order.
  for (const Transform* t = this; t; t = t->parent_) v += t->localVersion_ + (t->parentEpoch_ << 32);
  return v;
}

}  // namespace glow
