/*
 * Turns laid-out UI elements into textured triangles for the painter. Images and labels are both
 * measured in the element's own canvas units and passed as quads to Grid, which maps every corner
 * through the node's transform. The texture is chosen with Use before the first Grid call, since
 * the vertices that follow refer to it.
 */
#include "engine/ui/ui_drawing.h"

#include <algorithm>

namespace glow {
namespace {

// A grid of quads: columns at xs, rows at ys (own space, bottom to top), texture
// coordinates us and vs (SDL's, v down). A plain quad is a 2 x 2 grid.
template <size_t N>
void Grid(Painter& painter, const UINode& node, const float (&xs)[N], const float (&ys)[N], const float (&us)[N],
          const float (&vs)[N], Color color) {
  const float h = painter.screen().y;
  int index[N][N];
  for (size_t j = 0; j < N; ++j)
    for (size_t i = 0; i < N; ++i) {
      Vec2 p = node.ScreenPoint({xs[i], ys[j]});
      // Node points count y up from the bottom of the screen and the painter counts down from the
      // top, hence h - p.y.
      index[j][i] = painter.Add({p.x, h - p.y, color, us[i], vs[j]});
    }
  for (size_t j = 0; j + 1 < N; ++j)
    for (size_t i = 0; i + 1 < N; ++i) {
      // Two triangles per cell, sharing the diagonal from its lower left to its upper right
      // corner.
      painter.Triangle(index[j][i], index[j][i + 1], index[j + 1][i + 1]);
      painter.Triangle(index[j][i], index[j + 1][i + 1], index[j + 1][i]);
    }
}

}  // namespace

void DrawUIImage(Painter& painter, const UINode& node, const UIImage& image, Color tint, const Sprite* sprite) {
  Color color = image.color * tint;
  if (color.a <= 0) return;
  Rect r = node.rect;
  // A missing sprite and a sprite without an image both end up as a plain coloured quad.
  const Image* picture = sprite ? sprite->image.get() : nullptr;
  painter.Use(picture, Blend::Alpha);
  if (!picture) {
    Grid(painter, node, {r.x, r.xMax()}, {r.y, r.yMax()}, {0.0f, 0.0f}, {0.0f, 0.0f}, color);
    return;
  }
  const float pw = static_cast<float>(picture->width()), ph = static_cast<float>(picture->height());
  if (image.preserveAspect && r.width > 0 && r.height > 0) {
    // The smaller ratio makes both sides fit: a 200 x 100 picture in a 100 x 100 rectangle gets
    // fit 0.5 and is drawn 100 x 50, centred.
    float fit = std::min(r.width / pw, r.height / ph);
    Vec2 c = r.center();
    r = {c.x - pw * fit * 0.5f, c.y - ph * fit * 0.5f, pw * fit, ph * fit};
  }
  if (!sprite->sliced()) {
    Grid(painter, node, {r.x, r.xMax()}, {r.y, r.yMax()}, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
    return;
  }
  // Borders in canvas units, one per sprite pixel, shrunk together when the element is smaller.
  auto [l, b, rt, t] = sprite->border;
  // With left and right borders of 20 in an element 30 wide, sx is 30 / 40 = 0.75: each border
  // takes 15 and the middle column has no width, so the columns never cross.
  float sx = l + rt > r.width ? r.width / (l + rt) : 1, sy = b + t > r.height ? r.height / (b + t) : 1;
  const float xs[4] = {r.x, r.x + l * sx, r.xMax() - rt * sx, r.xMax()};
  const float ys[4] = {r.y, r.y + b * sy, r.yMax() - t * sy, r.yMax()};
  const float us[4] = {0, l / pw, 1 - rt / pw, 1};
  // ys runs upwards while v runs downwards, so the bottom row starts at v = 1.
  const float vs[4] = {1, 1 - b / ph, t / ph, 0};
  Grid(painter, node, xs, ys, us, vs, color);
}

void DrawUILabel(Painter& painter, const UINode& node, UILabel& label) {
  if (label.text.empty() || label.color.a <= 0) return;
  const float scale = node.scale();
  if (scale <= 0) return;
  const TextLayout& layout = label.Layout(scale, node.rect.width);
  // Fetched after Layout, which can add letters to the atlas and repack it; sizes read earlier
  // could be out of date.
  const Font& font = label.FontAt(scale);
  const Image& atlas = font.atlas();
  const float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
  const Rect& r = node.rect;
  // The block of text in canvas units, placed in the rectangle by the alignments.
  const Vec2 block = layout.size / scale;
  const float fx = label.alignment == TextAlignment::Left ? 0 : label.alignment == TextAlignment::Center ? 0.5f : 1;
  const float fy = label.verticalAlignment == TextAnchor::Top ? 0 : label.verticalAlignment == TextAnchor::Middle ? 0.5f : 1;
  // A block 80 wide, centred in a rectangle 200 wide, starts 60 from its left edge.
  const float left = r.x + (r.width - block.x) * fx, top = r.yMax() - (r.height - block.y) * fy;
  painter.Use(&atlas, Blend::Alpha);
  for (const PlacedGlyph& g : layout.glyphs) {
    float x0 = left + g.box.x / scale, x1 = x0 + g.box.width / scale;
    // Glyph boxes are measured down from the top of the block, so they are subtracted from `top`.
    float y1 = top - g.box.y / scale, y0 = y1 - g.box.height / scale;
    Grid(painter, node, {x0, x1}, {y0, y1}, {g.atlas.x / aw, g.atlas.xMax() / aw}, {g.atlas.yMax() / ah, g.atlas.y / ah},
         label.color);
  }
}

}  // namespace glow
