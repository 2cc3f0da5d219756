/*
 * Keeps the process-wide tables of component classes, one by name and one by C++ type, and
 * switches components between live and not live. GLOW_COMPONENT registrars fill both tables during
 * static initialisation. A type that was never registered gets a bare class from ClassForType,
 * entered by type alone, so a lookup by name does not find it.
 */
#include "engine/scene/component.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace glow {
namespace {

struct Registry {
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, ComponentClass*, std::less<>> byName;
  std::unordered_map<std::type_index, ComponentClass*> byType;
};
// Never destroyed: the classes it lists live for the whole process, and must still be
// reachable (not reported as leaks) after static destructors have run.
Registry& registry() {
  // Built on first use, so registrars in different source files may run in whatever order.
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

const FieldInfo* ComponentClass::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OpInfo* ComponentClass::FindOp(std::string_view op, size_t hash) const {
  // Needs ops sorted by hash, and a hash made by HashName. This lands on the first entry with that
  // hash; the loop then compares names, since different names can share one.
  auto it = std::lower_bound(ops.begin(), ops.end(), hash, [](const OpInfo& o, size_t h) { return o.hash < h; });
  for (; it != ops.end() && it->hash == hash; ++it)
    if (it->name == op) return &*it;
  return nullptr;
}

void RegisterComponentType(std::type_index type, ComponentClass* cls) {
  auto& r = registry();
  // Scene files name classes without namespaces, so two classes of one name would make
  // files silently build the wrong one.
  if (auto it = r.byName.find(cls->name); it != r.byName.end())
    fprintf(stderr, "glowtrail: two component classes are named %s; scene files will get the later one\n",
            cls->name.c_str());
  // After a clash the earlier class is gone from byName but is still found by its own type.
  r.byName[cls->name] = cls;
  r.byType[type] = cls;
}

void RegisterComponentClass(ComponentClass* cls) { registry().byName[cls->name] = cls; }

const ComponentClass* FindComponentClass(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const ComponentClass* FindComponentClass(std::type_index type) {
  auto& r = registry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentClass*> AllComponentClasses() {
  std::vector<const ComponentClass*> out;
  for (auto& [name, cls] : registry().byName) out.push_back(cls);
  return out;
}

const ComponentClass& ClassForType(std::type_index type, std::string_view fallbackName,
                                   std::function<std::unique_ptr<Component>()> create) {
  auto& r = registry();
  auto it = r.byType.find(type);
  // ClassOf keeps the returned reference in a static, so a type registered after its first use
  // there would go on showing the bare class.
  if (it != r.byType.end()) return *it->second;
  auto* cls = new ComponentClass;  // kept for the process, like registered classes
  cls->name = std::string(fallbackName);
  cls->create = std::move(create);
  r.byType[type] = cls;
  return *cls;
}

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  UpdateLive();
}

void Component::UpdateLive() {
  // Requiring awake_ keeps OnEnable from running before Awake.
  bool shouldLive = enabled_ && awake_ && object_ && object_->activeInHierarchy() && !object_->destroyed();
  if (shouldLive == live_) return;
  // Set before the hooks run, so that isActiveAndEnabled already gives the new state inside them,
  // and a nested call compares against it.
  live_ = shouldLive;
  if (live_) {
    OnEnable();
    object_->scene()->ComponentLive(*this);
  } else {
    OnDisable();
  }
}

}  // namespace glow
