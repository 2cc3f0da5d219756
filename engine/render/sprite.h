#pragma once
// A sprite: an image with a pivot and a scale in the world. Sprites are shared by name
// (sprite_library.h); scene files name them, e.g. "sprite": "follower".
#include <array>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/scene/fields.h"

namespace glow {

struct Sprite {
  std::string name;
  std::shared_ptr<Image> image;
  Vec2 pivot{0.5f, 0.5f};      // the sprite's origin, in fractions of it from the bottom left
  float pixelsPerUnit = 100;   // image pixels per world unit
  std::array<float, 4> border{};  // left, bottom, right, top in pixels: the part kept unstretched
  bool placeholder = false;    // stands in for art that could not be loaded

  Vec2 size() const {
    return image ? Vec2{image->width() / pixelsPerUnit, image->height() / pixelsPerUnit} : Vec2{};
  }
  bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite by name; null or "" for none. Animation switches sprites through SetString.
template <>
struct FieldTraits<SpriteRef> {
  static constexpr FieldKind kind = FieldKind::String;
  static constexpr Refers refers = Refers::Art;
  static void Read(SpriteRef& v, const nlohmann::json& j, LoadContext& ctx);
  static void SetString(SpriteRef& v, const std::string& name);
  static std::string NameOf(const SpriteRef& v) { return v ? v->name : std::string(); }
};

}  // namespace glow
