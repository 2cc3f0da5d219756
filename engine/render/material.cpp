/*
 * Keeps a material's parameters in short lists searched by name, and makes materials from effect
 * defaults or JSON files. The kEffects table supplies the names and the starting parameters.
 * LoadMaterial is the shared way in: it tries its cache, then a file, then an effect's name, and
 * ends with a plain Sprite material. MakeMaterial goes round the cache, so what it returns belongs
 * to the caller alone.
 */
#include "engine/render/material.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/render/json_reader.h"
#include "engine/render/sprite_library.h"
#include "engine/base/assets.h"

namespace glow {
namespace {

// One row per effect: the name that files and scenes use for it, its starting "_Color", and the
// floats a new material begins with.
struct EffectInfo {
  Effect effect;
  const char* name;
  Color color;
  std::vector<std::pair<const char*, float>> floats;
};

const Color kFogColor{0.012f, 0.016f, 0.045f, 1};

// Every Effect value needs a row here, since Info dereferences its search result without a test
// for the end. A new row's name also belongs in the error text of LoadMaterialFile, which lists
// the names by hand. "_Player_Pos" has no default here, so GetVector answers zeros until it is
// set.
const std::vector<EffectInfo> kEffects = {
    {Effect::Sprite, "Sprite", {1, 1, 1, 1}, {}},
    {Effect::Additive, "Additive", {1, 1, 1, 1}, {}},
    {Effect::Multiply, "Multiply", {1, 1, 1, 1}, {}},
    {Effect::Vignette, "Vignette", {0, 0, 0, 1}, {{"_VignettePower", 5}}},
    {Effect::Fog, "Fog", kFogColor, {{"_FogIris", 0.25f}, {"_FogRadius", 0.25f}, {"_Intensity", 1}, {"_FogAmbient", 0}}},
    {Effect::FogOfWar, "FogOfWar", kFogColor, {{"_Radius", 3}, {"_Softness", 2}}},
};

const EffectInfo& Info(Effect e) {
  return *std::find_if(kEffects.begin(), kEffects.end(), [e](const EffectInfo& i) { return i.effect == e; });
}

}  // namespace

// Copies the defaults out of the table, so later changes to this material leave other materials of
// the same effect alone. "_Color" is therefore present from the start.
Material::Material(std::string name, Effect effect) : name_(std::move(name)), effect_(effect) {
  const EffectInfo& info = Info(effect);
  colors_.push_back({"_Color", info.color});
  for (auto& [n, v] : info.floats) floats_.push_back({n, v});
}

// The pointer leads into the vector itself, so it holds only until the next parameter is added to
// that list.
template <class T>
T* Material::Find(std::vector<Param<T>>& list, std::string_view name) {
  for (auto& p : list)
    if (p.name == name) return &p.value;
  return nullptr;
}

template <class T>
const T* Material::Find(const std::vector<Param<T>>& list, std::string_view name) {
  for (auto& p : list)
    if (p.name == name) return &p.value;
  return nullptr;
}

// Overwrites an existing entry or appends a new one, so a name occurs once in a list. Names are
// not checked against the effect: an unknown one is stored all the same.
void Material::SetColor(std::string_view name, Color value) {
  if (Color* c = Find(colors_, name)) *c = value;
  else colors_.push_back({std::string(name), value});
}
Color Material::GetColor(std::string_view name) const {
  const Color* c = Find(colors_, name);
  return c ? *c : Color{1, 1, 1, 1};
}
void Material::SetFloat(std::string_view name, float value) {
  if (float* f = Find(floats_, name)) *f = value;
  else floats_.push_back({std::string(name), value});
}
float Material::GetFloat(std::string_view name) const {
  const float* f = Find(floats_, name);
  return f ? *f : 0.0f;
}
void Material::SetVector(std::string_view name, Vec4 value) {
  if (Vec4* v = Find(vectors_, name)) *v = value;
  else vectors_.push_back({std::string(name), value});
}
Vec4 Material::GetVector(std::string_view name) const {
  const Vec4* v = Find(vectors_, name);
  return v ? *v : Vec4{};
}

// Finds the slot or adds one with no sprite, offset (0, 0) and scale (1, 1), so sprite, offset and
// scale can be set in any order. Adding another slot may move the vector, so the reference should
// not be kept.
Material::TextureSlot& Material::Slot(std::string_view name) {
  for (auto& t : textures_)
    if (t.name == name) return t;
  textures_.push_back({std::string(name), nullptr});
  return textures_.back();
}
const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
  for (auto& t : textures_)
    if (t.name == name) return &t;
  return nullptr;
}
void Material::SetTexture(std::string_view name, SpriteRef sprite) { Slot(name).sprite = std::move(sprite); }
SpriteRef Material::GetTexture(std::string_view name) const {
  const TextureSlot* t = FindSlot(name);
  return t ? t->sprite : nullptr;
}
// Setting only an offset still creates the slot, after which HasProperty answers true while
// GetTexture answers null.
void Material::SetTextureOffset(std::string_view name, Vec2 offset) { Slot(name).offset = offset; }
Vec2 Material::GetTextureOffset(std::string_view name) const {
  const TextureSlot* t = FindSlot(name);
  return t ? t->offset : Vec2{0, 0};
}
void Material::SetTextureScale(std::string_view name, Vec2 scale) { Slot(name).scale = scale; }
Vec2 Material::GetTextureScale(std::string_view name) const {
  const TextureSlot* t = FindSlot(name);
  return t ? t->scale : Vec2{1, 1};
}

// The four lists are separate, so one name may stand for a colour and a float at once; a hit in
// any of them counts.
bool Material::HasProperty(std::string_view name) const {
  return Find(colors_, name) || Find(floats_, name) || Find(vectors_, name) || FindSlot(name);
}

// The match is exact, including case: "Fog" is found, "fog" is not.
std::optional<Effect> EffectByName(std::string_view name) {
  for (auto& i : kEffects)
    if (name == i.name) return i.effect;
  return std::nullopt;
}

const char* EffectName(Effect effect) { return Info(effect).name; }

MaterialRef MakeMaterial(Effect effect, std::string name) {
  if (name.empty()) name = EffectName(effect);
  return std::make_shared<Material>(std::move(name), effect);
}

namespace {

// Reads a material file into m; answers the problem when the file is malformed.
std::string ReadMaterial(const nlohmann::json& j, Material& m) {
  JsonReader r;
  r.OnlyKeys(j, {"effect", "colors", "floats", "vectors", "textures"});
  // Runs fn over one section of the file. An absent section is fine and keeps the effect's
  // defaults; one that is not an object is recorded as an error.
  auto each = [&](const char* key, auto fn) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_object()) return r.Error(std::string("\"") + key + "\" maps parameter names to values");
    for (auto& [name, value] : it->items()) fn(name, value);
  };
  each("colors", [&](const std::string& name, const nlohmann::json& v) {
    Color c;
    r.Read(name, v, c);
    m.SetColor(name, c);
  });
  each("floats", [&](const std::string& name, const nlohmann::json& v) {
    float f = 0;
    r.Read(name, v, f);
    m.SetFloat(name, f);
  });
  each("vectors", [&](const std::string& name, const nlohmann::json& v) {
    float f[4] = {0, 0, 0, 0};
    r.Floats(name, v, f, 4, "[x, y, z, w]");
    m.SetVector(name, {f[0], f[1], f[2], f[3]});
  });
  each("textures", [&](const std::string& name, const nlohmann::json& v) {
    if (!v.is_object()) return r.Error("\"" + name + "\": expected {\"sprite\": NAME, \"offset\": [x, y], \"scale\": [x, y]}");
    r.OnlyKeys(v, {"sprite", "offset", "scale"});
    std::string sprite;
    Vec2 offset{0, 0}, scale{1, 1};
    r.Get(v, "sprite", sprite);
    r.Get(v, "offset", offset);
    r.Get(v, "scale", scale);
    // Without a sprite name the slot still gets its offset and scale, which DrawMesh applies to
    // whatever picture it is given.
    if (!sprite.empty()) m.SetTexture(name, LoadSprite(sprite));
    m.SetTextureOffset(name, offset);
    m.SetTextureScale(name, scale);
  });
  return r.error;
}

MaterialRef LoadMaterialFile(const std::string& name, const std::string& path) {
  std::string text;
  ReadFile(path, text);
  // The last two arguments turn exceptions off and allow comments. Malformed or empty text comes
  // back as a discarded value, which the next test catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
  std::string error;
  std::optional<Effect> effect;
  if (j.is_discarded() || !j.is_object()) error = "not a JSON object";
  else if (!j.contains("effect") || !j["effect"].is_string() || !(effect = EffectByName(j["effect"].get<std::string>())))
    error = "\"effect\" is one of Sprite, Additive, Multiply, Vignette, Fog, FogOfWar";
  auto m = std::make_shared<Material>(name, effect.value_or(Effect::Sprite));
  if (error.empty()) error = ReadMaterial(j, *m);
  if (!error.empty()) {
    spdlog::error("material {}: {}; drawing with a plain material", path, error);
    // A new material is returned rather than m, because ReadMaterial may already have stored some
    // of the broken file's parameters in m.
    return std::make_shared<Material>(name, Effect::Sprite);
  }
  return m;
}

}  // namespace

// The result is never null. The cache holds its materials until the program ends, so a file
// changed on disk is not read again under the same name. Failures are cached too, which keeps the
// error to one log entry per name.
MaterialRef LoadMaterial(std::string_view name) {
  static std::unordered_map<std::string, MaterialRef> cache;
  std::string key(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const std::string path = AssetPath("materials", key, ".json");
  MaterialRef m;
  // A file wins over an effect of the same name, so a Fog.json would replace the built-in "Fog"
  // defaults for everyone who loads that name. A name containing ".." is never looked up as a
  // file.
  if (key.find("..") == std::string::npos && FileExists(path)) {
    m = LoadMaterialFile(key, path);
  } else if (auto effect = EffectByName(key)) {
    m = std::make_shared<Material>(key, *effect);
  } else {
    spdlog::error("material '{}' not found ({} does not exist and it is no effect's name); drawing with a plain material",
                  key, path);
    m = std::make_shared<Material>(key, Effect::Sprite);
  }
  cache[key] = m;
  return m;
}

// Null and "" both clear the reference. An unknown name still gives a material, through
// LoadMaterial's fallback; a value of another type reports an error and leaves v as it was.
void FieldTraits<MaterialRef>::Read(MaterialRef& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) v = nullptr;
  else if (j.is_string()) v = j.get<std::string>().empty() ? nullptr : LoadMaterial(j.get<std::string>());
  else ctx.Error(std::string("expected the name of a material, got ") + detail::JsonTypeName(j));
}

}  // namespace glow
