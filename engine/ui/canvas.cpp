/*
 * Keeps one shared list of enabled canvases, filled and emptied by the enable and disable hooks,
 * and works out how many screen pixels a canvas unit takes.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/project.h"

namespace glow {
namespace {
std::vector<Canvas*>& liveCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

Canvas::Canvas() : referenceResolution(Project().referenceResolution) {}

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.Field("referenceResolution", &Canvas::referenceResolution);
  c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  c.Field("sortingOrder", &Canvas::sortingOrder);
}
GLOW_COMPONENT(Canvas)

void Canvas::OnEnable() { liveCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(liveCanvases(), this); }
const std::vector<Canvas*>& Canvas::all() { return liveCanvases(); }

// With a 1280 x 720 reference, a 2560 x 720 screen gives w = 1 and h = 0; at match 0.5 the scale
// is 2^0.5, about 1.41.
float Canvas::scaleFactor(Vec2 screen) const {
  // Returning 1 keeps the logarithms defined and size() from dividing by zero.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending the two ratios in log space treats halving and doubling alike.
  float w = std::log2(screen.x / referenceResolution.x), h = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Lerp(w, h, Clamp01(matchWidthOrHeight)));
}

}  // namespace glow
