// What the level tools (the overview, the track recorder) show of the level's own pieces.
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tools/level_legend.h"
#include "game/level/level_start.h"
#include "game/level/player.h"
#include "game/level/pointer.h"
#include "game/level/trigger.h"

namespace {

// A press that the piece itself would take: the same distance its own code checks.
std::function<bool(glow::Component&, glow::Vec2)> PressWithin(float radius) {
  return [radius](glow::Component& c, glow::Vec2 screen) {
    const glow::Camera* camera = glow::Camera::main();
    return camera && PressNear(*camera, screen, c.transform().position(), radius);
  };
}

std::vector<glow::SceneObject*> TriggerReceivers(glow::Component& c) {
  const auto& trigger = static_cast<Trigger&>(c);
  std::vector<glow::SceneObject*> out;
  if (trigger.receiver) out.push_back(trigger.receiver.get());
  for (const auto& r : trigger.subreceiver)
    if (r) out.push_back(r.get());
  return out;
}

const bool kLevelLegendRegistered = [] {
  glow::RegisterLegend("Player", {.kind = "creature", .color = {0.55f, 0.95f, 1.0f, 1}, .traced = true,
                                  .takesPress = PressWithin(Player::kGrabRadius)});
  // Once the level runs, the pad takes no more presses: they go to the creature resting on it.
  glow::RegisterLegend("LevelStart", {.kind = "start pad", .color = {0.65f, 1.0f, 0.35f, 1},
                                      .takesPress = [](glow::Component& c, glow::Vec2 screen) {
                                        return !static_cast<LevelStart&>(c).levelStarted &&
                                               PressWithin(LevelStart::kTapRadius)(c, screen);
                                      }});
  glow::RegisterLegend("LevelEnd", {.kind = "goal", .color = {0.35f, 1.0f, 0.85f, 1}});
  glow::RegisterLegend("Loader", {.kind = "station", .color = {0.35f, 0.65f, 1.0f, 1}});
  glow::RegisterLegend("Follower", {.kind = "follower", .color = {1.0f, 0.6f, 0.9f, 1}});
  glow::RegisterLegend("Trigger", {.kind = "switch", .color = {1.0f, 0.6f, 0.2f, 1}, .receivers = TriggerReceivers});
  glow::RegisterLegend("Obstacle", {.kind = "door", .color = {0.75f, 0.75f, 0.82f, 1}});
  return true;
}();

}  // namespace
