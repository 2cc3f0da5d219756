/*
 * Keeps an object's active state in step with its ancestors, and turns paths of names into objects
 * and back. The tree itself lives in the transforms, so parents and children are reached through
 * them. The scene is told of activations and new components, and carries out removals.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace glow {

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
  Transform* p = transform_.parent();
  return p ? p->object() : nullptr;
}

void SceneObject::SetLayer(int layer) {
  if (layer == layer_) return;
  int old = layer_;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged(old);
}

void SceneObject::SetActive(bool active) {
  // An object due for destruction can still be switched off, but not on again.
  if (destroyRequested_ && active) return;
  activeSelf_ = active;
  SceneObject* p = parent();
  RefreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through this value, so an unchanged result ends the
  // walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    scene_->ObjectActivated(*this);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      c.UpdateLive();
      if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->StopAllRoutines();
        b->CancelInvoke();
      }
    }
  }
  // Children may be added or removed by the calls above; walk a copy.
  auto children = transform_.children();
  for (Transform* child : children) child->object()->RefreshActive(now);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? t->object() : nullptr;
}

std::string SceneObject::path() const {
  SceneObject* p = parent();
  return p ? p->path() + "/" + name_ : name_;
}

Component* SceneObject::AddComponent(const ComponentClass& cls) {
  std::unique_ptr<Component> c = cls.create();
  // Owner and class are filled in before the scene hears of the component.
  c->object_ = this;
  c->class_ = &cls;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->ComponentAdded(*raw);
  return raw;
}

void SceneObject::RemoveComponent(Component* c) { scene_->Destroy(c); }

void SceneObject::ForEachInTree(const std::function<void(SceneObject&)>& fn) {
  fn(*this);
  auto children = transform_.children();
  for (Transform* child : children) child->object()->ForEachInTree(fn);
}

// Takes one name per level: "Arm/Hand" picks the child Arm, then Hand below it. The first child
// with a matching name wins, with no return to a later namesake. An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->object()->name() == part) { next = c; break; }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace glow
