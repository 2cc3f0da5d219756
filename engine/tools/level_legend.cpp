/*
 * Holds one process-wide table from component class name to legend entry; the lookups hand out
 * pointers into it rather than copies.
 */
#include "engine/tools/level_legend.h"

#include <unordered_map>

#include "engine/scene/scene_object.h"

namespace glow {
namespace {

// Made on first use: the game's static initialisers may run before this file's.
std::unordered_map<std::string, LegendEntry>& LegendEntries() {
  static std::unordered_map<std::string, LegendEntry> entries;
  return entries;
}

}  // namespace

void RegisterLegend(std::string componentClass, LegendEntry entry) {
  LegendEntries()[std::move(componentClass)] = std::move(entry);
}

LegendMatch FindLegend(const SceneObject& object) {
  const auto& entries = LegendEntries();
  for (const auto& c : object.components()) {
    auto it = entries.find(c->componentClass().name);
    // The address stays good as more classes register: unordered_map does not move its elements
    // when it grows.
    if (it != entries.end()) return {c.get(), &it->second};
  }
  return {};
}

std::string LegendName(const SceneObject& object, const LegendEntry& entry) {
  const SceneObject* named = &object;
  // Stops at the root: with namedByParent 3 and only two parents above, the topmost parent's name
  // is used.
  for (int i = 0; i < entry.namedByParent && named->parent(); ++i) named = named->parent();
  return named->name();
}

}  // namespace glow
