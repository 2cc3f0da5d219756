#include "engine/scene/message.h"

#include <spdlog/spdlog.h>

#include "engine/scene/scene_object.h"

namespace glow {
namespace {

bool Deliver(SceneObject* object, std::string_view operation, const Payload& payload) {
  if (!object || !object->activeInHierarchy()) return false;
  const size_t hash = ComponentClass::HashName(operation);
  bool received = false;
  // Handlers may add components to this object; those are not told this time.
  const auto& comps = object->components();
  const size_t n = comps.size();
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (const OpInfo* op = c->componentClass().FindOp(operation, hash)) {
      received = true;
      op->call(*c, payload);
    }
  }
  return received;
}

}  // namespace

bool SendMessage(SceneObject* object, std::string_view operation, const Payload& payload) {
  if (Deliver(object, operation, payload)) return true;
  spdlog::error("SendMessage {} has no receiver on '{}'{}", operation, object ? object->path() : "(none)",
                object && !object->activeInHierarchy() ? " (inactive)" : "");
  return false;
}

bool SendMessageIfReceived(SceneObject* object, std::string_view operation, const Payload& payload) {
  return Deliver(object, operation, payload);
}

bool CallOperation(Component& component, std::string_view operation, const Payload& payload) {
  const OpInfo* op = component.componentClass().FindOp(operation);
  if (!op) return false;
  op->call(component, payload);
  return true;
}

}  // namespace glow
