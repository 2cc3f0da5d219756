// What the level tools show of an overworld map: the creature, and the entrances, which a
// recorded track names when a press lands on one.
#include "engine/tools/level_legend.h"
#include "game/overworld/overworld_level_chooser.h"

namespace {

const bool kOverworldLegendRegistered = [] {
  glow::RegisterLegend("OverworldLevelChooser",
                       {.kind = "entrance", .color = {1.0f, 0.85f, 0.4f, 1},
                        .takesPress = [](glow::Component& c, glow::Vec2 screen) {
                          return static_cast<OverworldLevelChooser&>(c).PointOnEntrance(screen);
                        }});
  glow::RegisterLegend("PlayerOnOverworld", {.kind = "creature", .color = {0.55f, 0.95f, 1.0f, 1}, .traced = true});
  return true;
}();

}  // namespace
