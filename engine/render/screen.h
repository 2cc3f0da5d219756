#pragma once
// The size of the screen drawn to, in pixels. Without a platform (tools, some tests) it is
// the project's reference resolution, so cameras and canvases still have a shape.
#include "engine/platform/platform.h"
#include "engine/base/project.h"

namespace glow {

inline Vec2 ScreenSize() {
  if (Platform* p = Platform::current(); p && p->width() > 0 && p->height() > 0) return p->screenSize();
  return Project().referenceResolution;
}

}  // namespace glow
