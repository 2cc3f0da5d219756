#pragma once
// Components are the parts an object is made of. Every component class is described once
// (its editor fields and the operations it answers by name) in a ComponentClass, so scene
// files, templates, animation and by-name messages all go through the same table.
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/field_refers.h"
#include "engine/scene/ref.h"

namespace glow {

class SceneObject;
class Transform;
class Component;
class Payload;
class Behaviour;
class LoadContext;
class CloneContext;
template <class T> class ClassBuilder;  // class_builder.h: how a class describes itself

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Reference, List, Other };

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Other;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component&, const Component&, CloneContext&)> copy;
  // Only for bool, int, float and enum fields, so that animation clips can drive them.
  std::function<void(Component&, double)> setNumber;
  std::function<double(const Component&)> getNumber;
  // Fields made of floats (numbers, Vec2, Vec3, Color): `count` floats in order x y z / r g b a.
  int floatCount = 0;
  std::function<void(Component&, const float*)> setFloats;
  std::function<void(const Component&, float*)> getFloats;
  // Fields set from text: strings, and kinds whose traits offer SetString (a sprite by name).
  std::function<void(Component&, const std::string&)> setString;
  // What it names or points at, for the scene checker; and its value read as names (text
  // fields, sprites, lists of them) or as objects (object and component references, lists of
  // them), so that any class's references are read the same way.
  FieldRefers refers;
  std::function<std::vector<std::string>(const Component&)> names;
  std::function<std::vector<SceneObject*>(const Component&)> objects;
};

struct OpInfo {
  std::string name;
  size_t hash = 0;
  bool takesArgument = false;
  // Runs the operation; returns true when the operation is a timed routine (then it was
  // started on the component's behaviour rather than run to completion).
  std::function<void(Component&, const Payload&)> call;
};

class ComponentClass {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;  // sorted by hash
  // Set on the one controller class of each kind of scene ("level", "overworld", ...).
  std::string sceneKind;
  // A controller's scenes must be named by a scene of this kind (levels by an overworld).
  std::string enteredFrom;
  // Classes a scene must also hold for this one to work; the loader refuses a scene without.
  std::vector<std::type_index> needsInScene;
  // Scenes the class loads by a name written in its code, and the kind each must be.
  std::vector<std::pair<std::string, std::string>> loadsScenes;
  // Further checks of a component of this class: each problem is added to the list.
  std::function<void(const Component&, std::vector<std::string>&)> check;

  const FieldInfo* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op, size_t hash) const;
  const OpInfo* FindOp(std::string_view op) const { return FindOp(op, HashName(op)); }
  static size_t HashName(std::string_view name) { return std::hash<std::string_view>{}(name); }
};

// Every registered class, by name; scene files name components by these names.
const ComponentClass* FindComponentClass(std::string_view name);
const ComponentClass* FindComponentClass(std::type_index type);  // null when not registered
void RegisterComponentClass(ComponentClass* cls);
std::vector<const ComponentClass*> AllComponentClasses();

class Component : public Tracked {
 public:
  virtual ~Component() = default;

  SceneObject* object() const { return object_; }
  Transform& transform() const;
  const ComponentClass& componentClass() const { return *class_; }

  // A disabled component stays on its object but takes no part in play.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the scene.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;

  // This component as a behaviour, or null: a cheap check for code that walks every
  // component many times a step (contact reports).
  virtual Behaviour* AsBehaviour() { return nullptr; }

 protected:
  Component() = default;
  Component(const Component&) = default;

  // Engine calls; a component overrides what it needs.
  friend class SceneObject;
  friend class Scene;
  virtual void Awake() {}      // creation step: the object became active for the first time
  virtual void OnEnable() {}   // became active and enabled
  virtual void OnDisable() {}  // stopped being active and enabled
  virtual void OnDestroy() {}  // about to be deleted (after OnDisable)
  virtual void OnLayerChanged(int /*oldLayer*/) {}  // the object moved to another physics layer

 private:
  SceneObject* object_ = nullptr;
  const ComponentClass* class_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;     // OnEnable was called and OnDisable not yet
  bool awake_ = false;    // Awake has run
  void UpdateLive();
};

// The registered description of a C++ component type; a type never registered gets a bare
// one (no fields, no operations) so that code-built test objects still work.
const ComponentClass& ClassForType(std::type_index type, std::string_view fallbackName,
                                   std::function<std::unique_ptr<Component>()> create);

template <class T>
const ComponentClass& ClassOf() {
  static const ComponentClass& cls =
      ClassForType(typeid(T), typeid(T).name(), [] { return std::unique_ptr<Component>(new T()); });
  return cls;
}
void RegisterComponentType(std::type_index type, ComponentClass* cls);

}  // namespace glow
