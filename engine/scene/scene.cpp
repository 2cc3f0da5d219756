/*
 * Carries a scene's objects and components from creation through waking, starting and frame calls
 * to removal. A new component wakes at once, or waits in pendingAwake_ while a build is open and
 * wakes when the outermost EndBuild runs. Behaviours that go live queue in pendingStart_ for
 * RunStarts, and the update loops call only those both live and started. Destroy just queues;
 * RunDestroys retires components, drops the raw pointers to them and only then frees the objects,
 * which keeps the pointer lists valid.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <unordered_set>
#include <spdlog/spdlog.h>

#include "engine/scene/behaviour.h"

namespace glow {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  dying_ = true;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        b->StopAllRoutines();
        b->CancelInvoke();
      }
  // No object has been freed yet, so OnDisable and OnDestroy handlers can still reach the others.
  // The index loop rereads the size because a handler may add components.
  for (auto& o : objects_)
    for (size_t i = 0; i < o->components_.size(); ++i) Retire(*o->components_[i]);
  // Children before parents keeps every transform's child list valid while deleting.
  while (!objects_.empty()) objects_.pop_back();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(this, std::move(name));
  SceneObject* o = owned.get();
  objects_.push_back(std::move(owned));
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return o;
}

void Scene::ComponentAdded(Component& c) {
  // Registered even on an inactive object; the update loops filter by live_ and started_.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
  if (!c.object_->activeInHierarchy_) return;
  if (building()) pendingAwake_.push_back(&c);
  else Activate(c);
}

void Scene::Activate(Component& c) {
  // A queued component may have lost its object since: InstantiatePrefab deactivates and destroys
  // a faulty copy before EndBuild, and this test keeps its components from waking.
  if (c.object_->destroyRequested_ || !c.object_->activeInHierarchy_) return;
  if (!c.awake_) {
    // Set before the call, so that an Activate reached from inside Awake does not run Awake again.
    c.awake_ = true;
    c.Awake();
  }
  c.UpdateLive();
}

void Scene::ObjectActivated(SceneObject& object) {
  auto& comps = object.components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    if (building()) pendingAwake_.push_back(comps[i].get());
    else Activate(*comps[i]);
  }
}

void Scene::ComponentLive(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (b && !b->started_) pendingStart_.push_back(b);
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Creation steps may build more (a behaviour copying a template in Awake); those join
  // the queue and run in this same pass.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) Activate(*pendingAwake_[i]);
  // A build closed inside an Awake has already walked this queue from index 0 and cleared it,
  // which ends the loop above; awake_ keeps components from waking twice.
  pendingAwake_.clear();
}

void Scene::RunStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Behaviour*> batch;
    // Swapped out because Start may make more behaviours live; they land in the emptied queue and
    // get the next round.
    batch.swap(pendingStart_);
    for (Behaviour* b : batch) {
      if (!b->live_ || b->started_) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

void Scene::RunFixedUpdates() {
  // The count is taken once, so behaviours added by a FixedUpdate wait for the next call; indexing
  // survives the vector growing.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->live_ && b->started_) b->FixedUpdate();
  }
}

void Scene::RunUpdates() {
  RunStarts();  // behaviours made during the physics ticks start before their first tick
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->live_ && b->started_) b->Update();
  }
}

void Scene::RunLateUpdates() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->live_ && b->started_) b->LateUpdate();
  }
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyRequested_) return;
  ++destroyRequests_;
  // Marking the whole tree makes a later Destroy of a child return early, without a second queue
  // entry or count.
  object->ForEachInTree([](SceneObject& o) { o.destroyRequested_ = true; });
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (component) componentDestroyQueue_.emplace_back(component);
}

void Scene::Retire(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->StopAllRoutines();
    b->CancelInvoke();
  }
  if (c.live_) {
    // Cleared before OnDisable, so the handler already sees the component as off. One that never
    // woke gets no OnDestroy.
    c.live_ = false;
    c.OnDisable();
  }
  if (c.awake_) c.OnDestroy();
}

void Scene::RunDestroys() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  std::unordered_set<const Component*> gone;
  // Destroy calls made by OnDestroy handlers are served in this same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || gone.count(c)) continue;
      Retire(*c);
      gone.insert(c);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects) {
      SceneObject* o = ref.get();
      if (o && !o->removed_) DestroyNow(*o, gone);
    }
  }
  // Must come before the objects are erased, since it reads object_ through the retired
  // components.
  Forget(gone);
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->removed_; });
}

void Scene::DestroyNow(SceneObject& root, std::unordered_set<const Component*>& gone) {
  std::vector<SceneObject*> tree;
  root.ForEachInTree([&](SceneObject& o) { tree.push_back(&o); });
  for (SceneObject* o : tree) {
    o->activeInHierarchy_ = false;
    o->removed_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) Retire(*o->components_[i]);
  }
  root.transform().SetParent(nullptr, false);
  // Collected after the handlers ran, so components they added to the tree are forgotten too.
  for (SceneObject* o : tree)
    for (auto& c : o->components_) gone.insert(c.get());
}

void Scene::Forget(const std::unordered_set<const Component*>& gone) {
  if (gone.empty()) return;
  auto isGone = [&](const Component* c) { return gone.count(c) > 0; };
  std::erase_if(behaviours_, [&](Behaviour* b) { return isGone(b); });
  std::erase_if(pendingStart_, [&](Behaviour* b) { return isGone(b); });
  std::erase_if(pendingAwake_, [&](Component* c) { return isGone(c); });
  // Components removed on their own (from objects that stay) leave their object's list.
  for (const Component* c : gone) {
    SceneObject* o = c->object_;
    if (o->removed_) continue;
    std::erase_if(o->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
}

SceneObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  // "Level/Goal/Button" has its slash at 5: the head is "Level" and the rest "Goal/Button". If
  // that root lacks the rest, the next root of the same name is tried.
  std::string_view head = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->parent() || o->name() != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (SceneObject* found = o->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->parent()) out.push_back(o.get());
  return out;
}

}  // namespace glow
