/*
 * Builds each mark from alpha-blended triangles handed to the Painter. Lines, rings and boxes go
 * through Quad, dots are rings without a hole, and an arrow is a line plus one triangle; text
 * instead takes its glyphs from the font's atlas. Coordinates are pixels with y down.
 */
#include "engine/tools/overview_sketch.h"

#include <cmath>

#include "engine/render/text_layout.h"

namespace glow {
namespace {

ScreenVertex SketchVertex(Vec2 p, Color c) { return {p.x, p.y, c, 0, 0}; }

}  // namespace

// The corners must go round the outline in order, as the quad is split along a to c. No image is
// selected each time because Text may have left the atlas in use.
void Sketch::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
  painter_.Use(nullptr, Blend::Alpha);
  int i = painter_.Add(SketchVertex(a, color)), j = painter_.Add(SketchVertex(b, color));
  int k = painter_.Add(SketchVertex(c, color)), l = painter_.Add(SketchVertex(d, color));
  painter_.Triangle(i, j, k);
  painter_.Triangle(i, k, l);
}

void Sketch::Line(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = b - a;
  float length = d.Length();
  if (length < 1e-3f) return;
  // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 4 it is (0, 2).
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / length);
  Quad(a + n, b + n, b - n, a - n, color);
}

void Sketch::Arrow(Vec2 a, Vec2 b, float width, float head, Color color) {
  Vec2 d = b - a;
  float length = d.Length();
  if (length < 1e-3f) return;
  Vec2 u = d / length, n{-u.y, u.x};
  // The shaft ends where the head begins, so the tip lies exactly on `b`. A head longer than the
  // arrow is shortened to start at `a`.
  Vec2 base = b - u * std::min(head, length);
  Line(a, base, width, color);
  // Needed here too: Line returns early, selecting nothing, when the head takes up the whole
  // length.
  painter_.Use(nullptr, Blend::Alpha);
  painter_.Triangle(painter_.Add(SketchVertex(b, color)), painter_.Add(SketchVertex(base + n * head * 0.5f, color)),
                    painter_.Add(SketchVertex(base - n * head * 0.5f, color)));
}

void Sketch::Ring(Vec2 centre, float radius, float width, Color color) {
  constexpr int kSides = 32;
  // The radius runs along the middle of the stroke: radius 11 and width 3 cover 9.5 to 12.5.
  const float inner = std::max(radius - width * 0.5f, 0.0f), outer = radius + width * 0.5f;
  for (int i = 0; i < kSides; ++i) {
    float a0 = 360.0f * kDegToRad * i / kSides, a1 = 360.0f * kDegToRad * (i + 1) / kSides;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    Quad(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner, color);
  }
}

// Radius 6 becomes a ring of radius 3 and width 6, which reaches from 0 to 6.
void Sketch::Dot(Vec2 centre, float radius, Color color) { Ring(centre, radius * 0.5f, radius, color); }

void Sketch::Box(const Rect& r, Color color) {
  Quad({r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, color);
}

void Sketch::Text(Font& font, std::string_view text, Vec2 topLeft, Color color) {
  const TextLayout layout = LayoutText(font, text, TextAlignment::Left);
  const Image& atlas = font.atlas();
  const float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
  painter_.Use(&atlas, Blend::Alpha);
  for (const PlacedGlyph& g : layout.glyphs) {
    // Whole pixels keep the glyphs sharp, as their atlas pixels then fall on the picture's.
    const float x0 = std::round(topLeft.x + g.box.x), y0 = std::round(topLeft.y + g.box.y);
    const float x1 = x0 + g.box.width, y1 = y0 + g.box.height;
    const float u0 = g.atlas.x / aw, u1 = g.atlas.xMax() / aw, v0 = g.atlas.y / ah, v1 = g.atlas.yMax() / ah;
    int a = painter_.Add({x0, y0, color, u0, v0}), b = painter_.Add({x1, y0, color, u1, v0});
    int c = painter_.Add({x1, y1, color, u1, v1}), d = painter_.Add({x0, y1, color, u0, v1});
    painter_.Triangle(a, b, c);
    painter_.Triangle(a, c, d);
  }
}

}  // namespace glow
