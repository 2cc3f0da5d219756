#pragma once
// How each kind of editor field is read from a scene file and copied into a template copy.
// Engine parts add their own kinds (sprites, clips) by specialising FieldTraits.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/contexts.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace glow {

namespace detail {
const char* JsonTypeName(const nlohmann::json& j);
std::string OutOfRange(const nlohmann::json& j, double low, double high);
bool ReadFloats(const nlohmann::json& j, float* out, int min, int max, LoadContext& ctx, const char* what);
// Whether the number `j` fits a T; an error naming the range when it does not (1e309 is a
// valid JSON number no float can hold).
template <class T>
bool FitsIn(const nlohmann::json& j, LoadContext& ctx) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<T>::max());
  if (std::abs(j.get<double>()) <= kMax) return true;
  ctx.Error(OutOfRange(j, -kMax, kMax));
  return false;
}
}  // namespace detail

template <class T, class Enable = void>
struct FieldTraits;  // no reader for this type: add a specialisation

template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static void Read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
    else ctx.Error(std::string("expected true or false, got ") + detail::JsonTypeName(j));
  }
};

// A number too big for the field is an error rather than a value wrapped round.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void Read(T& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) {
      ctx.Error(std::string("expected a whole number, got ") + detail::JsonTypeName(j));
      return;
    }
    const double d = j.get<double>();
    if (d != std::floor(d)) {
      ctx.Error(std::string("expected a whole number, got ") + detail::JsonTypeName(j));
      return;
    }
    constexpr T lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    bool fits = d >= static_cast<double>(lo) && d <= static_cast<double>(hi);
    if (j.is_number_unsigned()) fits = j.get<uint64_t>() <= static_cast<uint64_t>(hi);
    else if (j.is_number_integer()) fits = std::in_range<T>(j.get<int64_t>());
    if (!fits) {
      ctx.Error(detail::OutOfRange(j, static_cast<double>(lo), static_cast<double>(hi)));
      return;
    }
    if (j.is_number_unsigned()) v = static_cast<T>(j.get<uint64_t>());
    else if (j.is_number_integer()) v = static_cast<T>(j.get<int64_t>());
    else v = static_cast<T>(d);
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr FieldKind kind = FieldKind::Float;
  static void Read(T& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) {
      ctx.Error(std::string("expected a number, got ") + detail::JsonTypeName(j));
      return;
    }
    if (detail::FitsIn<T>(j, ctx)) v = static_cast<T>(j.get<double>());
  }
};

// Enums are written as their number.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void Read(T& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) v = static_cast<T>(j.get<int64_t>());
    else ctx.Error(std::string("expected a whole number, got ") + detail::JsonTypeName(j));
  }
};

template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static void Read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_null()) v.clear();
    else ctx.Error(std::string("expected a string, got ") + detail::JsonTypeName(j));
  }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr FieldKind kind = FieldKind::Vec2;
  static void Read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (detail::ReadFloats(j, f, 2, 2, ctx, "[x, y]")) v = {f[0], f[1]};
  }
};

template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
  static void Read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
    float f[3] = {v.x, v.y, 0};
    if (detail::ReadFloats(j, f, 2, 3, ctx, "[x, y] or [x, y, z]")) v = {f[0], f[1], f[2]};
  }
};

// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
  static void Read(Color& v, const nlohmann::json& j, LoadContext& ctx);
};

template <>
struct FieldTraits<Ref<SceneObject>> {
  static constexpr FieldKind kind = FieldKind::Reference;
  static void Read(Ref<SceneObject>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return; }
    ctx.Resolve(j, [&v](SceneObject* o) { v = o; return std::string(); });
  }
  static void Copy(Ref<SceneObject>& dst, const Ref<SceneObject>& src, const CloneContext& c) {
    dst = c.Map(src.get());
  }
};

// A reference to a component: the first component of type T on the referenced object.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr FieldKind kind = FieldKind::Reference;
  static void Read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return; }
    ctx.Resolve(j, [&v](SceneObject* o) {
      T* c = o->GetComponent<T>();
      if (!c) return "object '" + o->path() + "' has no component of the type this field needs";
      v = c;
      return std::string();
    });
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneContext& c) { dst = c.Map(src.get()); }
};

// "prefab:NAME" or a reference to an object of the scene.
template <>
struct FieldTraits<TemplateRef> {
  static constexpr FieldKind kind = FieldKind::Reference;
  static void Read(TemplateRef& v, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(TemplateRef& dst, const TemplateRef& src, const CloneContext& c) {
    dst.prefab = src.prefab;
    dst.object = c.Map(src.object.get());
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr FieldKind kind = FieldKind::List;
  static void Read(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) { ctx.Error(std::string("expected a list, got ") + detail::JsonTypeName(j)); return; }
    // References resolve into these slots later, so size them once; a list read before (the
    // prefab's, now overridden) keeps its slots alive for the references still pointing there.
    if (!v.empty()) ctx.KeepUntilDone(std::make_shared<std::vector<T>>(std::move(v)));
    v = std::vector<T>(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(v[i], j[i], ctx);
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneContext& c) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) CopyField(dst[i], src[i], c);
  }

 private:
  template <class U>
  static void CopyField(U& d, const U& s, const CloneContext& c) {
    if constexpr (requires { FieldTraits<U>::Copy(d, s, c); }) FieldTraits<U>::Copy(d, s, c);
    else d = s;
  }
};

}  // namespace glow
