/*
 * Builds, reads and describes the value a by-name message carries. Objects and components are held
 * as weak Refs, so a payload doesn't keep its target alive and reads as none once that is
 * destroyed.
 */
#include "engine/scene/payload.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"

namespace glow {

// A null pointer still selects the object alternative, so empty() is false although GetObject()
// gives null.
Payload::Payload(SceneObject* v) : value_(Ref<SceneObject>(v)) {}
Payload::Payload(Component* v) : value_(Ref<Component>(v)) {}

const std::string& Payload::GetString() const {
  // Gives the returned reference something lasting to point at when the payload holds another
  // kind.
  static const std::string none;
  auto* p = std::get_if<std::string>(&value_);
  return p ? *p : none;
}

SceneObject* Payload::GetObject() const {
  auto* p = std::get_if<Ref<SceneObject>>(&value_);
  return p ? p->get() : nullptr;
}

// No conversion between kinds: a payload made from a SceneObject answers null here.
Component* Payload::GetComponent() const {
  auto* p = std::get_if<Ref<Component>>(&value_);
  return p ? p->get() : nullptr;
}

const std::shared_ptr<Boxed>& Payload::GetBoxed() const {
  static const std::shared_ptr<Boxed> none;
  auto* p = std::get_if<std::shared_ptr<Boxed>>(&value_);
  return p ? *p : none;
}

std::string Payload::Describe() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return fmt::format("{}", v); }
    // The quotes tell the text "5" from the number 5 in a log.
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    std::string operator()(const Ref<SceneObject>& v) const { return v ? "object " + v->name() : "none"; }
    std::string operator()(const Ref<Component>& v) const {
      return v ? v->componentClass().name + " on " + v->object()->name() : "none";
    }
    std::string operator()(const std::shared_ptr<Boxed>& v) const { return v ? v->Describe() : "none"; }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace glow
