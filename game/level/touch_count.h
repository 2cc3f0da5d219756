#pragma once
// Counts how many volumes of one object touch each other object. A creature made of a body
// volume and a light volume touches a zone twice; this tells its arrival and its leaving once.
#include <utility>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

class TouchCount {
 public:
  // True for the first volume of `other` to arrive.
  bool Enter(glow::SceneObject* other);
  // True when the last touch of `other` ends; an object never entered is ignored.
  bool Exit(glow::SceneObject* other);
  void Clear() { touches.clear(); }
  bool Empty() const { return touches.empty(); }

 private:
  std::vector<std::pair<glow::Ref<glow::SceneObject>, int>> touches;
};
