#pragma once
// What a by-name message carries: nothing, a plain value, a string, a scene object, a
// component, or a shared object (the game's boxes and records derive from Boxed).
#include <memory>
#include <string>
#include <variant>

#include "engine/scene/ref.h"

namespace glow {

class SceneObject;
class Component;

// Base for objects passed by shared pointer (payload boxes, save records).
class Boxed {
 public:
  virtual ~Boxed() = default;
  // How logs and run reports show it ("Boolean true", "LevelData Level-1-1").
  virtual std::string Describe() const { return "record"; }
};

class Payload {
 public:
  Payload() = default;
  Payload(bool v) : value_(v) {}
  Payload(int v) : value_(v) {}
  Payload(float v) : value_(v) {}
  Payload(std::string v) : value_(std::move(v)) {}
  Payload(const char* v) : value_(std::string(v)) {}
  Payload(SceneObject* v);
  Payload(Component* v);
  Payload(std::shared_ptr<Boxed> v) : value_(std::move(v)) {}
  template <class T>
    requires std::is_base_of_v<Boxed, T>
  Payload(std::shared_ptr<T> v) : value_(std::shared_ptr<Boxed>(std::move(v))) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }

  // Each getter answers "absent" (nullptr, or the type's zero) for a payload of another kind.
  bool GetBool() const { return Get<bool>(); }
  int GetInt() const { return Get<int>(); }
  float GetFloat() const { return Get<float>(); }
  const std::string& GetString() const;
  SceneObject* GetObject() const;
  Component* GetComponent() const;
  const std::shared_ptr<Boxed>& GetBoxed() const;
  template <class T> std::shared_ptr<T> GetBoxedAs() const { return std::dynamic_pointer_cast<T>(GetBoxed()); }

  // A short description for logs and run reports.
  std::string Describe() const;

 private:
  template <class T> T Get() const {
    auto* p = std::get_if<T>(&value_);
    return p ? *p : T{};
  }
  std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>, Ref<Component>,
               std::shared_ptr<Boxed>>
      value_;
};

}  // namespace glow
