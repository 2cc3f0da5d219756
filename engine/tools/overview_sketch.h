#pragma once
// Marks drawn over a picture in its own pixels (origin top-left, y down): lines, rings, dots,
// boxes and text, for the level overview.
#include <string_view>

#include "engine/render/font.h"
#include "engine/render/painter.h"
#include "engine/render/rect.h"

namespace glow {

class Sketch {
 public:
  explicit Sketch(Painter& painter) : painter_(painter) {}

  void Line(Vec2 a, Vec2 b, float width, Color color);
  // A line with a head at `b`, pointing from `a` to it.
  void Arrow(Vec2 a, Vec2 b, float width, float head, Color color);
  void Ring(Vec2 centre, float radius, float width, Color color);
  void Dot(Vec2 centre, float radius, Color color);
  void Box(const Rect& r, Color color);  // r.x, r.y: its top-left corner
  void Text(Font& font, std::string_view text, Vec2 topLeft, Color color);

 private:
  void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
  Painter& painter_;
};

}  // namespace glow
