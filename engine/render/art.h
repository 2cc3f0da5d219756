#pragma once
// Procedural art: a sprite described as layered shapes and baked into an image once.
//
// assets/art/NAME.json:
//   {
//     "size": [128, 128],        image size in pixels (default 128 x 128)
//     "pixelsPerUnit": 128,      default: the width, so the sprite is one world unit wide
//     "pivot": [0.5, 0.5],       default: the centre
//     "border": [l, b, r, t],    pixels kept unstretched when a UI image is sliced
//     "image": "rock.png",       optional: a PNG under assets/art to draw the layers over
//     "layers": [ {"shape": "glow", "color": "#ffd27a", "radius": 0.5}, ... ]
//   }
// Layers are drawn in order, later ones on top. Positions are fractions of the image from
// its bottom-left corner; lengths (radius, width, softness, ...) are fractions of the image
// height, so circles stay round in wide images.
//
// Every layer takes "color", "opacity" (0..1), "blend" ("normal", "add", "multiply",
// "erase") and, for hard-edged shapes, "softness" (the width of the blurred edge; at least
// one pixel, which keeps edges smooth). Shapes and their own keys:
//   circle    center, radius
//   ring      center, radius, width
//   glow      center, radius, falloff (higher keeps the light tighter to the centre; 2)
//   box       center, size [w, h], corner (radius of rounded corners), rotation (degrees)
//   polygon   points [[x, y], ...]
//   star      center, radius, count (tips), inner (inner radius / radius), rotation
//   stroke    points, width, closed
//   gradient  from, to, colors [c0, c1, ...] (evenly spaced), radial (from = centre)
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/image.h"
#include "engine/base/math.h"

namespace glow {

enum class ArtShape { Circle, Ring, Glow, Box, Polygon, Star, Stroke, Gradient };
enum class ArtBlend { Normal, Add, Multiply, Erase };

struct ArtLayer {
  ArtShape shape = ArtShape::Circle;
  Color color{1, 1, 1, 1};
  float opacity = 1;
  float softness = 0;
  ArtBlend blend = ArtBlend::Normal;
  Vec2 center{0.5f, 0.5f};
  float radius = 0.25f;
  float width = 0.05f;
  Vec2 size{0.5f, 0.5f};
  float corner = 0;
  float rotation = 0;
  std::vector<Vec2> points;
  bool closed = false;
  int count = 5;
  float inner = 0.45f;
  float falloff = 2;
  Vec2 from{0.5f, 0}, to{0.5f, 1};
  std::vector<Color> colors;
  bool radial = false;
};

struct ArtDescription {
  int width = 128, height = 128;
  float pixelsPerUnit = 0;  // 0: the width
  Vec2 pivot{0.5f, 0.5f};
  std::array<float, 4> border{};
  std::string image;
  std::vector<ArtLayer> layers;
};

// Reads a description; answers the problem (naming the layer and key) when it is malformed.
std::optional<std::string> ParseArt(const nlohmann::json& doc, ArtDescription& out);
// Draws the layers over what the image already holds (transparent, or the base picture).
void BakeArt(const std::vector<ArtLayer>& layers, Image& image);

}  // namespace glow
