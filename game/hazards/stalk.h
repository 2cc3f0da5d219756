#pragma once
// A sucker's stalk: its pieces spread evenly from the head to the root, the last one at the
// root; a stalk of no length keeps them all on the head.
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

// `turn`, when given, is the rotation every piece takes (an arm's stalk lies along itself).
void LayStalk(const std::vector<glow::Ref<glow::SceneObject>>& pieces, glow::Vec3 head, glow::Vec3 root,
              const glow::Quat* turn = nullptr);
