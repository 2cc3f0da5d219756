/*
 * Holds the non-template half of reading editor fields: the wording of type and range errors, the
 * shared number-list reader, and the readers for colours and template references. A value that
 * fails its checks is reported through the LoadContext and reading goes on, so one load can report
 * several problems. Object references are only handed to the context here and filled in later.
 */
#include "engine/scene/fields.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace glow {
namespace detail {

const char* JsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
  }
}

std::string OutOfRange(const nlohmann::json& j, double low, double high) {
  return fmt::format("{} is out of range for this field ({:g} to {:g})", j.dump(), low, high);
}

// Stops at the first bad element, when `out` may already be partly overwritten, so callers pass a
// scratch array and copy it only on true. Slots past the list's end keep the caller's preset.
bool ReadFloats(const nlohmann::json& j, float* out, int min, int max, LoadContext& ctx, const char* what) {
  if (!j.is_array() || static_cast<int>(j.size()) < min || static_cast<int>(j.size()) > max) {
    ctx.Error(std::string("expected ") + what + ", got " + JsonTypeName(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.Error(std::string("expected ") + what + " of numbers");
      return false;
    }
    if (!FitsIn<float>(j[i], ctx)) return false;
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

}  // namespace detail

void FieldTraits<Color>::Read(Color& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = s.size() == 7 || s.size() == 9;
    ok = ok && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
    if (ok && s.size() == 9) ok = std::sscanf(s.c_str() + 7, "%2x", &a) == 1;
    if (!ok) {
      ctx.Error("expected a colour like \"#ffcc00\" or [r, g, b, a], got \"" + s + "\"");
      return;
    }
    // "#ffcc00" gives 255, 204, 0 and the preset alpha 255, so {1, 0.8, 0, 1}.
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  // Alpha starts at 1, not v.a, so a three-number list is opaque whatever the field held before.
  float f[4] = {v.r, v.g, v.b, 1};
  if (detail::ReadFloats(j, f, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<TemplateRef>::Read(TemplateRef& v, const nlohmann::json& j, LoadContext& ctx) {
  // Clears both halves first, so an override naming an object doesn't keep the prefab name from an
  // earlier read.
  v = TemplateRef{};
  if (j.is_null()) return;
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.rfind("prefab:", 0) == 0) {
      v.prefab = s.substr(7);
      if (!ctx.PrefabExists(v.prefab)) ctx.Error("no prefab named '" + v.prefab + "'");
      return;
    }
  }
  // Other strings also land here as object references. The callback keeps the address of `v`,
  // which must stay in place until references are resolved.
  ctx.Resolve(j, [&v](SceneObject* o) {
    v.object = o;
    return std::string();
  });
}

}  // namespace glow
