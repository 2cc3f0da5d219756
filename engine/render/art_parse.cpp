// Reading art descriptions.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/art.h"
#include "engine/render/json_reader.h"

namespace glow {
namespace {
using nlohmann::json;

// One row per shape name: the enum value it selects and the keys its layer may carry.
struct ShapeInfo {
  const char* name;
  ArtShape shape;
  std::vector<std::string> keys;  // besides the common ones
};

// A new shape needs a row here, its checks in ReadLayer, and cases in the Extent and Coverage of
// the baking code. Glow leaves out softness because its coverage comes from falloff alone.
const std::vector<ShapeInfo> kShapes = {
    {"circle", ArtShape::Circle, {"center", "radius", "softness"}},
    {"ring", ArtShape::Ring, {"center", "radius", "width", "softness"}},
    {"glow", ArtShape::Glow, {"center", "radius", "falloff"}},
    {"box", ArtShape::Box, {"center", "size", "corner", "rotation", "softness"}},
    {"polygon", ArtShape::Polygon, {"points", "softness"}},
    {"star", ArtShape::Star, {"center", "radius", "count", "inner", "rotation", "softness"}},
    {"stroke", ArtShape::Stroke, {"points", "width", "closed", "softness"}},
    {"gradient", ArtShape::Gradient, {"from", "to", "colors", "radial"}},
};
const std::vector<std::string> kCommonKeys = {"shape", "color", "opacity", "blend"};
const std::vector<std::string> kTopKeys = {"size", "pixelsPerUnit", "pivot", "border", "image", "layers"};
const std::vector<std::pair<std::string, ArtBlend>> kBlends = {
    {"normal", ArtBlend::Normal}, {"add", ArtBlend::Add}, {"multiply", ArtBlend::Multiply}, {"erase", ArtBlend::Erase}};

// Fills one layer and reports problems through the reader. Without a known shape it returns early,
// since both the allowed keys and the checks depend on the shape.
void ReadLayer(const json& j, ArtLayer& layer, JsonReader& r) {
  if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string()) {
    r.Error("each layer is an object with a \"shape\"");
    return;
  }
  const std::string shape = j["shape"].get<std::string>();
  // The name must match exactly, including case.
  auto info = std::find_if(kShapes.begin(), kShapes.end(), [&](const ShapeInfo& s) { return shape == s.name; });
  if (info == kShapes.end()) {
    r.Error("unknown shape \"" + shape + "\" (circle, ring, glow, box, polygon, star, stroke, gradient)");
    return;
  }
  layer.shape = info->shape;
  std::vector<std::string> known = kCommonKeys;
  known.insert(known.end(), info->keys.begin(), info->keys.end());
  r.OnlyKeys(j, known);
  // Fields are read without regard to the shape; the key list passed to OnlyKeys above is what
  // ties keys to shapes.
  r.Get(j, "color", layer.color);
  r.Get(j, "opacity", layer.opacity);
  r.Get(j, "softness", layer.softness);
  r.Get(j, "center", layer.center);
  r.Get(j, "radius", layer.radius);
  r.Get(j, "width", layer.width);
  r.Get(j, "size", layer.size);
  r.Get(j, "corner", layer.corner);
  r.Get(j, "rotation", layer.rotation);
  r.Get(j, "points", layer.points);
  r.Get(j, "closed", layer.closed);
  r.Get(j, "count", layer.count);
  r.Get(j, "inner", layer.inner);
  r.Get(j, "falloff", layer.falloff);
  r.Get(j, "from", layer.from);
  r.Get(j, "to", layer.to);
  r.Get(j, "colors", layer.colors);
  r.Get(j, "radial", layer.radial);
  if (auto it = j.find("blend"); it != j.end()) {
    // The is_string test gives a number or list the same message as an unknown name.
    auto b = std::find_if(kBlends.begin(), kBlends.end(), [&](auto& p) { return it->is_string() && *it == p.first; });
    if (b == kBlends.end()) r.Error("\"blend\" is normal, add, multiply or erase");
    else layer.blend = b->second;
  }
  // The checks run on the finished layer, so they judge defaults as well: a stroke without a width
  // passes with 0.05, while one without points fails.
  r.Check(layer.opacity >= 0 && layer.opacity <= 1, "\"opacity\" is between 0 and 1");
  r.Check(layer.softness >= 0, "\"softness\" must not be negative");
  // These limits are preconditions of the baking code, which does not test them again.
  switch (layer.shape) {
    case ArtShape::Circle:
    // A glow divides by its radius when it is shaded.
    case ArtShape::Glow: r.Check(layer.radius > 0, "\"radius\" must be above 0"); break;
    case ArtShape::Ring:
      r.Check(layer.radius > 0 && layer.width > 0, "\"radius\" and \"width\" must be above 0");
      break;
    case ArtShape::Box:
      r.Check(layer.size.x > 0 && layer.size.y > 0, "\"size\" must be above 0 both ways");
      r.Check(layer.corner >= 0, "\"corner\" must not be negative");
      break;
    // Extent starts from the first point, so an empty list must not get through.
    case ArtShape::Polygon: r.Check(layer.points.size() >= 3, "a polygon needs at least 3 \"points\""); break;
    case ArtShape::Star:
      // The tip count also divides the half turn between star points, and its upper bound limits
      // the edges tested for each pixel.
      r.Check(layer.count >= 2 && layer.count <= 64, "\"count\" of a star is 2 to 64 tips");
      r.Check(layer.radius > 0 && layer.inner > 0, "\"radius\" and \"inner\" must be above 0");
      break;
    case ArtShape::Stroke:
      r.Check(layer.points.size() >= 2, "a stroke needs at least 2 \"points\"");
      r.Check(layer.width > 0, "\"width\" must be above 0");
      break;
    case ArtShape::Gradient:
      // Choosing a stop in GradientAt relies on there being at least one.
      r.Check(!layer.colors.empty(), "a gradient needs \"colors\"");
      // Shading divides by the length of this axis, so points that practically coincide are
      // refused too.
      r.Check(Distance(layer.from, layer.to) > 1e-6f, "\"from\" and \"to\" must differ");
      break;
  }
}

}  // namespace

// Answers nullopt on success. On an error out may already be partly filled, so the caller should
// use it only after success.
std::optional<std::string> ParseArt(const json& doc, ArtDescription& out) {
  if (!doc.is_object()) return std::string("an art file is a JSON object");
  JsonReader r;
  r.OnlyKeys(doc, kTopKeys);
  // Starts from the sizes already in out, so a file without "size" keeps the default 128 x 128.
  Vec2 size{static_cast<float>(out.width), static_cast<float>(out.height)};
  r.Get(doc, "size", size);
  r.Get(doc, "pixelsPerUnit", out.pixelsPerUnit);
  r.Get(doc, "pivot", out.pivot);
  r.Get(doc, "image", out.image);
  if (auto it = doc.find("border"); it != doc.end()) r.Floats("border", *it, out.border.data(), 4, "[left, bottom, right, top]");
  r.Check(size.x >= 1 && size.y >= 1 && size.x <= 4096 && size.y <= 4096, "\"size\" is 1 to 4096 pixels each way");
  r.Check(out.pixelsPerUnit >= 0, "\"pixelsPerUnit\" must not be negative");
  // Fractions are cut off: 128.7 becomes 128 pixels.
  out.width = static_cast<int>(size.x);
  out.height = static_cast<int>(size.y);
  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_array()) r.Error("\"layers\" is a list");
    else {
      // New entries start with the ArtLayer defaults, which ReadLayer then overrides.
      out.layers.resize(it->size());
      // Stops at the first faulty layer, and reads none when the top-level keys already failed.
      // Layers are numbered from 0 in messages.
      for (size_t i = 0; i < it->size() && r.error.empty(); ++i) {
        r.where = fmt::format("layer {}: ", i);
        ReadLayer((*it)[i], out.layers[i], r);
      }
    }
  }
  // An explicitly empty "layers" list counts as nothing to draw, unless a base image is named.
  // Earlier errors take precedence over this one.
  if (r.error.empty() && out.layers.empty() && out.image.empty()) r.Error("nothing to draw: give \"layers\" or \"image\"");
  if (!r.error.empty()) return r.error;
  return std::nullopt;
}

}  // namespace glow
