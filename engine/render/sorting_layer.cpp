/*
 * Turns layer names, from scene files or set as strings, into indices in the project's list. A
 * failure leaves the old index in place, and the message lists the known names.
 */
#include "engine/render/sorting_layer.h"

#include <spdlog/spdlog.h>

namespace glow {
namespace {
std::string KnownLayers() {
  std::string list;
  for (auto& n : Project().sortingLayers) list += (list.empty() ? "" : ", ") + n;
  return list;
}
}  // namespace

void FieldTraits<SortingLayer>::Read(SortingLayer& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error(std::string("expected the name of a sorting layer, got ") + detail::JsonTypeName(j));
    return;
  }
  int i = SortingLayer::IndexOf(j.get<std::string>());
  // Index 0 is a real layer, so only a negative result means unknown.
  if (i < 0) ctx.Error("unknown sorting layer '" + j.get<std::string>() + "' (assets/project.json has: " + KnownLayers() + ")");
  else v.index = i;
}

void FieldTraits<SortingLayer>::SetString(SortingLayer& v, const std::string& name) {
  int i = SortingLayer::IndexOf(name);
  if (i < 0) spdlog::error("unknown sorting layer '{}' (assets/project.json has: {})", name, KnownLayers());
  else v.index = i;
}

}  // namespace glow
