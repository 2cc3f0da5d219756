#pragma once
// An axis-aligned rectangle: a camera's viewport in screen fractions, a UI element in canvas
// units or a patch of pixels. The origin is the bottom-left corner unless a name says otherwise.
#include <nlohmann/json.hpp>

#include "engine/base/math.h"
#include "engine/scene/fields.h"

namespace glow {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool operator==(const Rect&) const = default;
};

// Written as [x, y, width, height].
template <>
struct FieldTraits<Rect> {
  static constexpr FieldKind kind = FieldKind::Other;
  static void Read(Rect& r, const nlohmann::json& j, LoadContext& ctx) {
    float f[4] = {r.x, r.y, r.width, r.height};
    if (detail::ReadFloats(j, f, 4, 4, ctx, "[x, y, width, height]")) r = {f[0], f[1], f[2], f[3]};
  }
};

}  // namespace glow
