#pragma once
// What the level tools need to know of the game's components, told by the game: what kind of
// thing an object is on the overview (a hazard, a switch, the goal...), which objects it
// drives, whether a press on it is aimed at it (a recorded track then names it) and whether
// the overview traces its route. The engine itself knows none of the game's classes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace glow {

struct LegendEntry {
  std::string kind;  // the overview's key: "hazard", "switch", ...
  Color color{1, 1, 1, 1};
  bool labelled = true;  // false: marked, but its name would only clutter the picture
  bool traced = false;   // its route is drawn when the overview plays a track
  int namedByParent = 0;  // a part of a prefab: named after its parent this many levels up
  // The objects it drives; the overview draws a line to each.
  std::function<std::vector<SceneObject*>(Component&)> receivers{};
  // Whether a press at this screen point (pixels, bottom-left origin) lands on it.
  std::function<bool(Component&, Vec2 screen)> takesPress{};
};

// Static initialisers of the game call this; a later entry for the same class replaces it.
void RegisterLegend(std::string componentClass, LegendEntry entry);

struct LegendMatch {
  Component* component = nullptr;
  const LegendEntry* entry = nullptr;
  explicit operator bool() const { return entry != nullptr; }
};
// The first component of the object whose class has an entry.
LegendMatch FindLegend(const SceneObject& object);
// The name the tools show for the object (see namedByParent).
std::string LegendName(const SceneObject& object, const LegendEntry& entry);

}  // namespace glow
