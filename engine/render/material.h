#pragma once
// Materials: how a renderer's triangles are drawn (its effect) and the named parameters the
// effect reads. Renderers that name the same material share it, so changing it changes them
// all; Renderer::material() gives one renderer a copy of its own.
//
// Effects and the parameters they read ("_Color" tints every one of them):
//   Sprite     alpha blending
//   Additive   adds light: glows, sparks, trails
//   Multiply   darkens by its colour: shadows, tinting overlays
//   Vignette   darkens towards the edges; "_VignettePower" (0..6, 0 is none)
//   Fog        darkness around a clear circle at the centre of what it covers: "_FogIris"
//              (radius of the clear part, in half-heights), "_FogRadius" (width of the
//              soft edge), "_Intensity" (light holding the fog back: above 1 it thins),
//              "_FogAmbient" (0..1, light left in the darkest fog)
//   FogOfWar   fog cleared around a point of the world: "_Player_Pos" (x, y, z, 0),
//              "_Radius" (clear radius, world units), "_Softness" (width of the edge)
// Textures: "_MainTex" gives meshes a picture; its offset and scale move and repeat it.
//
// assets/materials/NAME.json:
//   {"effect": "Fog", "colors": {"_Color": "#05070f"}, "floats": {"_FogIris": 0.3},
//    "vectors": {"_Player_Pos": [0, 0, 0, 0]},
//    "textures": {"_MainTex": {"sprite": "clouds", "offset": [0, 0], "scale": [2, 1]}}}
// A scene field may also name an effect ("material": "Additive") for a fresh shared one.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/fields.h"

namespace glow {

enum class Effect { Sprite, Additive, Multiply, Vignette, Fog, FogOfWar };

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

class Material {
 public:
  Material(std::string name, Effect effect);  // with the effect's default parameters

  const std::string& name() const { return name_; }
  Effect effect() const { return effect_; }

  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;  // white when unset
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when unset
  void SetVector(std::string_view name, Vec4 value);
  Vec4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, SpriteRef sprite);
  SpriteRef GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view name) const;  // (0, 0) when unset
  void SetTextureScale(std::string_view name, Vec2 scale);
  Vec2 GetTextureScale(std::string_view name) const;   // (1, 1) when unset
  bool HasProperty(std::string_view name) const;

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color tint) { SetColor("_Color", tint); }

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  template <class T>
  struct Param {
    std::string name;
    T value;
  };
  struct TextureSlot {
    std::string name;
    SpriteRef sprite;
    Vec2 offset{0, 0}, scale{1, 1};
  };
  template <class T>
  static T* Find(std::vector<Param<T>>& list, std::string_view name);
  template <class T>
  static const T* Find(const std::vector<Param<T>>& list, std::string_view name);
  TextureSlot& Slot(std::string_view name);
  const TextureSlot* FindSlot(std::string_view name) const;

  std::string name_;
  Effect effect_;
  std::vector<Param<Color>> colors_;
  std::vector<Param<float>> floats_;
  std::vector<Param<Vec4>> vectors_;
  std::vector<TextureSlot> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

std::optional<Effect> EffectByName(std::string_view name);
const char* EffectName(Effect effect);

// Shared by name: assets/materials/NAME.json, or the name of an effect. A missing or broken
// file logs one error and gives a plain Sprite material, so the scene still draws.
MaterialRef LoadMaterial(std::string_view name);
// A new material that nothing else shares.
MaterialRef MakeMaterial(Effect effect, std::string name = "");

template <>
struct FieldTraits<MaterialRef> {
  static constexpr FieldKind kind = FieldKind::String;
  static void Read(MaterialRef& v, const nlohmann::json& j, LoadContext& ctx);
  static void SetString(MaterialRef& v, const std::string& name) { v = name.empty() ? nullptr : LoadMaterial(name); }
};

}  // namespace glow
