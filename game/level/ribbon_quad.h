#pragma once
// One more quad of a ribbon that grows behind something moving (a station's light, the
// creature's trail): a thin cross-piece at `at`, turned by `rotation`, `width` to either side,
// in the ribbon object's own space and joined to the quad before it.
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/transform.h"

void AppendRibbonQuad(std::vector<glow::Vec3>& vertices, std::vector<int>& triangles, std::vector<glow::Color>& colors,
                      int& index, const glow::Transform& space, glow::Vec3 at, glow::Quat rotation, float width,
                      glow::Color color);
