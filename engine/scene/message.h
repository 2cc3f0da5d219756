#pragma once
// By-name messages: run the operation of that name on every behaviour of an object that
// declares it. Events, receiver messages, animation events and UI buttons all use this.
#include <string_view>

#include "engine/scene/payload.h"

namespace glow {

class SceneObject;
class Component;

// Returns whether any behaviour received it. An inactive or missing object, or one with no
// such operation, has no receiver: one error line goes to the log and the sender goes on.
bool SendMessage(SceneObject* object, std::string_view operation, const Payload& payload = {});
// The same without the error line, for optional receivers.
bool SendMessageIfReceived(SceneObject* object, std::string_view operation, const Payload& payload = {});
// Whether some component of the object has that operation, active or not (scene checks).
bool Answers(const SceneObject& object, std::string_view operation);
// Runs the operation on one component only.
bool CallOperation(Component& component, std::string_view operation, const Payload& payload = {});

}  // namespace glow
