#pragma once
// Shows or hides a GUI part that a scene may leave unset.
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

inline void Show(const glow::Ref<glow::SceneObject>& object, bool show) {
  if (object) object->SetActive(show);
}
