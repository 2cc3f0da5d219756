#pragma once
// A scene owns its objects. Loading a scene replaces the whole previous one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace glow {

class Behaviour;
struct ErrorList;

class Scene {
 public:
  explicit Scene(std::string name = "");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }  // the file it came from, if any
  void SetPath(std::string p) { path_ = std::move(p); }

  // A new active object at the origin (under parent when given).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Deferred to the end of the frame; the object and its children go.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Rises with every object Destroy takes, so that parts keeping state about objects can
  // tell cheaply whether any may have left play.
  uint64_t destroyRequests() const { return destroyRequests_; }

  // Copies an object and its children: names, tags, layers, active flags, transforms and
  // editor fields; references into the copied tree point into the copy. Run-time state is
  // not copied. An inactive template gives an inactive copy, which its maker activates.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // A prefab by name or an object of the scene. Null (with an error logged) when the prefab
  // is missing or broken.
  SceneObject* Instantiate(const TemplateRef& t, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const TemplateRef& t, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

  // Lookups. Find takes a path of names from a root ("Level/Goal/Button"); inactive objects
  // are found too. FindWithTag only finds active objects.
  SceneObject* Find(std::string_view path) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T> T* FindComponent(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const;

  std::vector<SceneObject*> roots() const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  // Frame steps, run by the engine in this order.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void RunDestroys();

  // While building (loading a file, copying a template), creation steps wait; EndBuild runs
  // them for the objects made since BeginBuild, in creation order.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

 private:
  friend class SceneObject;
  friend class Component;
  void Activate(Component& c);
  void ComponentAdded(Component& c);
  void ComponentLive(Component& c);
  void ObjectActivated(SceneObject& object);
  void Retire(Component& c);
  void DestroyNow(SceneObject& object, std::unordered_set<const Component*>& gone);
  void Forget(const std::unordered_set<const Component*>& gone);
  SceneObject* CopyObject(const SceneObject& original, SceneObject* parent, const Vec3* position, const Quat* rotation);

  std::string name_, path_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int buildDepth_ = 0;
  uint64_t destroyRequests_ = 0;
  bool dying_ = false;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
  for (auto& o : objects_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace glow
