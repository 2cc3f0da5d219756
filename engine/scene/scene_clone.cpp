// Copying objects at run time (templates).
#include <spdlog/spdlog.h>

#include "engine/scene/contexts.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"

namespace glow {
namespace {

// Makes the objects and bare components of the whole tree, parents before children, and notes each
// original with its copy. Component fields are left for CopyObject, because a field may refer to a
// part of the tree that has no copy yet.
SceneObject* CopyTree(Scene& scene, const SceneObject& original, SceneObject* parent, CloneContext& ctx,
                      std::vector<std::pair<Component*, const Component*>>& pairs) {
  SceneObject* copy = scene.CreateObject(original.name(), parent);
  ctx.copies[&original] = copy;
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  const Transform& from = original.transform();
  Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  copy->SetActive(original.activeSelf());
  for (auto& c : original.components()) {
    Component* cc = copy->AddComponent(c->componentClass());
    ctx.copies[c.get()] = cc;
    pairs.emplace_back(cc, c.get());
  }
  for (Transform* child : from.children()) CopyTree(scene, *child->object(), copy, ctx, pairs);
  return copy;
}

}  // namespace

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  return CopyObject(original, parent, nullptr, nullptr);
}

SceneObject* Scene::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  return CopyObject(original, parent, &position, &rotation);
}

SceneObject* Scene::Instantiate(const TemplateRef& t, SceneObject* parent) {
  // A prefab name takes precedence when the template holds both a name and an object.
  if (!t.prefab.empty()) return InstantiatePrefab(*this, t.prefab, parent);
  if (SceneObject* o = t.object.get()) return Instantiate(*o, parent);
  spdlog::error("Instantiate of an empty template");
  return nullptr;
}

SceneObject* Scene::Instantiate(const TemplateRef& t, Vec3 position, Quat rotation, SceneObject* parent) {
  SceneObject* copy = nullptr;
  if (!t.prefab.empty()) {
    // Place the prefab copy before its creation steps run, as with object copies.
    BeginBuild();
    copy = InstantiatePrefab(*this, t.prefab, parent);
    if (copy) {
      copy->transform().SetPosition(position);
      copy->transform().SetRotation(rotation);
    }
    // InstantiatePrefab's own EndBuild only lowered the depth from 2 to 1, so creation steps start
    // here, with the copy in place. It must run for a null copy too, or the scene would stay in
    // building state.
    EndBuild();
    return copy;
  }
  if (SceneObject* o = t.object.get()) return Instantiate(*o, position, rotation, parent);
  spdlog::error("Instantiate of an empty template");
  return nullptr;
}

SceneObject* Scene::CopyObject(const SceneObject& original, SceneObject* parent, const Vec3* position,
                              const Quat* rotation) {
  // Holds back Awake until fields, enabled flags and position are set; otherwise AddComponent on
  // an active object would wake components with default values.
  BeginBuild();
  CloneContext ctx;
  std::vector<std::pair<Component*, const Component*>> pairs;
  SceneObject* copy = CopyTree(*this, original, parent, ctx, pairs);
  for (auto& [dst, src] : pairs) {
    // By now ctx.copies covers the full tree, so references in either direction, parent to child
    // or back, can be redirected.
    for (auto& f : src->componentClass().fields) f.copy(*dst, *src, ctx);
    dst->SetEnabled(src->enabled());
  }
  // Applied over the local transform CopyTree took from the original; a null pointer leaves that
  // one in force.
  if (position) copy->transform().SetPosition(*position);
  if (rotation) copy->transform().SetRotation(*rotation);
  EndBuild();
  return copy;
}

}  // namespace glow
