// How the level tools mark the hazards on a level's overview.
#include "engine/tools/level_legend.h"

namespace {

const bool kHazardLegendRegistered = [] {
  const glow::Color red{1.0f, 0.32f, 0.3f, 1};
  glow::RegisterLegend("Wind", {.kind = "hazard", .color = red});
  glow::RegisterLegend("WindCircle", {.kind = "hazard", .color = red});
  glow::RegisterLegend("Speeder", {.kind = "hazard", .color = red});
  // The sucker's head moves on its stalk; the sucker is named by its prefab's root.
  glow::RegisterLegend("Sucker", {.kind = "hazard", .color = red, .namedByParent = 1});
  return true;
}();

}  // namespace
