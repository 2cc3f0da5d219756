#pragma once
// A field naming what a behaviour copies at run time: a prefab file or an object of the scene
// (usually an inactive one).
#include <string>

#include "engine/scene/ref.h"

namespace glow {

class SceneObject;

struct TemplateRef {
  std::string prefab;         // assets/prefabs/<prefab>.json, when set
  Ref<SceneObject> object;    // else this object of the scene
  explicit operator bool() const { return !prefab.empty() || static_cast<bool>(object); }
};

}  // namespace glow
