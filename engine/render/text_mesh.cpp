/*
 * Keeps a mesh of one quad per visible letter and rebuilds it only when its key differs from the
 * one it was built with. The key joins the text's settings with the state of the font's atlas,
 * because texture coordinates go stale when the atlas changes even if the text does not. A rebuild
 * turns the layout's pixels, y down, into world units, y up.
 */
#include "engine/render/text_mesh.h"

namespace glow {

void TextMesh::Describe(ClassBuilder<TextMesh>& c) {
  Renderer::Describe(c);
  c.Field("text", &TextMesh::text);
  c.Field("font", &TextMesh::font);
  c.Field("fontSize", &TextMesh::fontSize);
  c.Field("pixelsPerUnit", &TextMesh::pixelsPerUnit);
  c.Field("alignment", &TextMesh::alignment);
  c.Field("anchor", &TextMesh::anchor);
  c.Field("lineSpacing", &TextMesh::lineSpacing);
}
GLOW_COMPONENT(TextMesh)

Vec2 TextMesh::size() {
  // Brings size_ up to date first, so the answer is right even after a setting changed and before
  // anything is drawn.
  Prepare();
  return size_;
}

DrawSource TextMesh::Prepare() {
  font_ = &Font::Get(font, fontSize);
  // A zero or negative scale falls back to 100, which keeps the divisions below valid. The key
  // holds the value in use, so 0 and 100 count as the same.
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  Key key{text, font, fontSize, ppu, lineSpacing, alignment, anchor, font_->generation(), font_->atlas().height()};
  if (!(key == built_)) {
    TextLayout layout = LayoutText(*font_, text, alignment, 0, lineSpacing);
    // Laying out may have added letters to the atlas; the key must describe it afterwards.
    key.generation = font_->generation();
    key.atlasHeight = font_->atlas().height();
    built_ = key;
    size_ = layout.size / ppu;
    const float aw = static_cast<float>(font_->atlas().width()), ah = static_cast<float>(font_->atlas().height());
    const float shiftX = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? 0.5f : 1;
    const float shiftY = anchor == TextAnchor::Top ? 0 : anchor == TextAnchor::Middle ? 0.5f : 1;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    for (const PlacedGlyph& g : layout.glyphs) {
      float x0 = (g.box.x - layout.size.x * shiftX) / ppu, x1 = x0 + g.box.width / ppu;
      // The y axis turns over here: a 40 pixel box at the top of a 40 pixel text, anchored in the
      // middle at 100 pixels per unit, runs from -0.2 to 0.2.
      float y1 = (layout.size.y * shiftY - g.box.y) / ppu, y0 = y1 - g.box.height / ppu;
      float u0 = g.atlas.x / aw, u1 = g.atlas.xMax() / aw;
      // Atlas rows count down from the top while v counts up, so row 64 of 256 becomes 0.75.
      float vTop = 1 - g.atlas.y / ah, vBottom = 1 - g.atlas.yMax() / ah;
      int k = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
      uvs.insert(uvs.end(), {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}});
      triangles.insert(triangles.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
    mesh_.SetVertices(std::move(vertices));
    mesh_.SetUVs(std::move(uvs));
    mesh_.SetTriangles(std::move(triangles));
  }
  return {&mesh_, &font_->atlas(), false, 1};
}

}  // namespace glow
