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
  glow::RegisterLegend("Netz", {.kind = "hazard", .color = red});
  glow::RegisterLegend("Spider", {.kind = "hazard", .color = red});
  glow::RegisterLegend("Transporter", {.kind = "hazard", .color = red});
  const glow::Color teal{0.35f, 0.9f, 1.0f, 1};
  glow::RegisterLegend("Carrier", {.kind = "carrier", .color = teal});
  glow::RegisterLegend("CarrierNest", {.kind = "carrier", .color = teal});
  return true;
}();

}  // namespace
