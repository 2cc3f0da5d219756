#pragma once
// Rules a built scene must keep before anything in it runs, read from what each class
// declares (class_builder.h). The loader refuses a file that breaks them.
#include <string>
#include <vector>

namespace glow {

class Scene;
class SceneObject;

struct RuleBreak {
  const SceneObject* object = nullptr;
  std::string component, field;  // empty when the rule is about the object or the scene
  std::string message;
};

// Wiring through fields that forward messages (a trigger's receivers) that leads back to an
// object already on the way: delivering the message would recurse without end.
std::vector<RuleBreak> FindForwardingLoops(const std::vector<SceneObject*>& objects);
// Components whose class needs another class in the scene (a level's controller needs a GUI)
// in a scene that has none.
std::vector<RuleBreak> FindMissingCompanions(const Scene& scene);

}  // namespace glow
