#pragma once
// Enum fields written by name in scene files ("alignment": "center"), numbers still taken.
//   template <> struct EnumNames<TextAlignment> { static constexpr const char* names[] = {...}; };
//   template <> struct FieldTraits<TextAlignment> : NamedEnumField<TextAlignment> {};
#include <iterator>
#include <string>

#include "engine/scene/fields.h"

namespace glow {

template <class E>
struct EnumNames;

template <class E>
struct NamedEnumField {
  static constexpr FieldKind kind = FieldKind::Int;
  static void Read(E& v, const nlohmann::json& j, LoadContext& ctx) {
    constexpr int n = static_cast<int>(std::size(EnumNames<E>::names));
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < n) {
      v = static_cast<E>(j.get<int>());
      return;
    }
    std::string list;
    for (int i = 0; i < n; ++i) {
      if (j.is_string() && j.get<std::string>() == EnumNames<E>::names[i]) {
        v = static_cast<E>(i);
        return;
      }
      list += (i ? ", " : "") + std::string(EnumNames<E>::names[i]);
    }
    ctx.Error("expected one of " + list);
  }
};

}  // namespace glow
