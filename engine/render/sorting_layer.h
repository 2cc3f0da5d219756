#pragma once
// Sorting layers: named bands drawn one after another, in the order assets/project.json
// lists them ("sortingLayers"). Within a layer, renderers draw by order, then far to near.
#include <algorithm>
#include <string>

#include "engine/base/project.h"
#include "engine/scene/fields.h"

namespace glow {

struct SortingLayer {
  int index = DefaultIndex();

  std::string name() const {
    auto& names = Project().sortingLayers;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::to_string(index);
  }
  // "Default" when the project has it, else the first layer.
  static int DefaultIndex() { return std::max(Project().SortingLayerIndex("Default"), 0); }
  // -1 for a name the project does not list.
  static int IndexOf(const std::string& name) { return Project().SortingLayerIndex(name); }
};

// Written as the layer's name.
template <>
struct FieldTraits<SortingLayer> {
  static constexpr FieldKind kind = FieldKind::String;
  static void Read(SortingLayer& v, const nlohmann::json& j, LoadContext& ctx);
  // An unknown name is logged and leaves the layer as it was.
  static void SetString(SortingLayer& v, const std::string& name);
};

}  // namespace glow
