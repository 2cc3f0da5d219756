#include "engine/scene/message.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"

namespace glow {
namespace {

// The operations running now because of a message, innermost last. A message that reaches
// an operation already running on the same component has come round a loop of wiring (a
// switch wired to itself, two wired to each other): it is dropped rather than recursing
// until the stack runs out. Files with such wiring are refused at load; this catches wiring
// made at run time.
struct Running {
  const Component* component;
  const OpInfo* op;
};
std::vector<Running>& running() {
  static std::vector<Running> r;
  return r;
}

// Also a bound on how deep messages may nest, whatever calls them.
constexpr size_t kMaxNesting = 64;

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
      auto& stack = running();
      const bool loops = std::any_of(stack.begin(), stack.end(), [&](const Running& r) { return r.component == c && r.op == op; });
      if (loops || stack.size() >= kMaxNesting) {
        spdlog::error("{} to '{}' dropped: {}", operation, object->path(),
                      loops ? "it came back round while that object was still handling it (its wiring loops)"
                            : "messages nest too deeply");
        continue;
      }
      stack.push_back({c, op});
      struct Leave {
        ~Leave() { running().pop_back(); }
      } leave;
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

bool Answers(const SceneObject& object, std::string_view operation) {
  return std::any_of(object.components().begin(), object.components().end(),
                     [&](const auto& c) { return c->componentClass().FindOp(operation) != nullptr; });
}

bool CallOperation(Component& component, std::string_view operation, const Payload& payload) {
  const OpInfo* op = component.componentClass().FindOp(operation);
  if (!op) return false;
  op->call(component, payload);
  return true;
}

}  // namespace glow
