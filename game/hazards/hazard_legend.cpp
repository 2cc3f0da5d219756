// How the level tools mark the hazards on a level's overview.
#include "engine/tools/level_legend.h"
#include "game/hazards/transporter.h"

namespace {

// A pod is wired to where it drops a follower and where it sets it down.
std::vector<glow::SceneObject*> TransporterPoints(glow::Component& c) {
  const auto& pod = static_cast<Transporter&>(c);
  std::vector<glow::SceneObject*> out;
  if (pod.pause) out.push_back(pod.pause.get());
  if (pod.exit) out.push_back(pod.exit.get());
  return out;
}

const bool kHazardLegendRegistered = [] {
  const glow::Color red{1.0f, 0.32f, 0.3f, 1};
  glow::RegisterLegend("Wind", {.kind = "hazard", .color = red});
  glow::RegisterLegend("WindCircle", {.kind = "hazard", .color = red});
  glow::RegisterLegend("Speeder", {.kind = "hazard", .color = red});
  // The sucker's head moves on its stalk; the sucker is named by its prefab's root.
  glow::RegisterLegend("Sucker", {.kind = "hazard", .color = red, .namedByParent = 1});
  glow::RegisterLegend("Netz", {.kind = "hazard", .color = red});
  glow::RegisterLegend("Spider", {.kind = "hazard", .color = red});
  glow::RegisterLegend("Transporter", {.kind = "hazard", .color = red, .receivers = TransporterPoints});
  const glow::Color teal{0.35f, 0.9f, 1.0f, 1};
  glow::RegisterLegend("Carrier", {.kind = "carrier", .color = teal});
  glow::RegisterLegend("CarrierNest", {.kind = "carrier", .color = teal});
  return true;
}();

}  // namespace
