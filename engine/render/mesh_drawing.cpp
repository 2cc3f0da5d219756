/*
 * Turns meshes and whole-viewport effects into screen vertices for the Painter. DrawMesh projects
 * and colours each vertex once, then walks the triangles and passes on those that can be seen.
 * DrawViewportPass covers the viewport with a grid whose alpha follows the effect, or shades a
 * full-strength vignette by columns and rows. In both, Painter::Use comes before Add, because a
 * change of texture or blend flushes the batch and makes earlier vertex indices worthless.
 */
#include "engine/render/mesh_drawing.h"

#include <algorithm>
#include <cmath>

namespace glow {

Projector::Projector(const CameraView& view, Vec2 screen)
    : orthographic_(view.orthographic), nearClip_(view.nearClip) {
  cx_ = view.pixels.x + view.pixels.width * 0.5f;
  // The viewport counts y up from the bottom and the screen counts down: on a 600 pixel high
  // screen, a viewport at y 0 with height 300 has its centre at 600 - 150 = 450.
  cy_ = screen.y - (view.pixels.y + view.pixels.height * 0.5f);
  // Pixels per view unit (orthographic) or per unit of x / z (perspective).
  float half = view.orthographic ? view.halfHeight : view.tanHalfFov;
  // A 600 pixel high viewport with a half height of 5 gives 300 / 5 = 60 pixels per unit. The same
  // scale serves x, so shapes keep their proportions and a wider viewport shows more.
  sy_ = view.pixels.height * 0.5f / half;
  sx_ = sy_;
}

bool Projector::ToScreen(Vec3 v, float& x, float& y) const {
  if (orthographic_) {
    x = cx_ + v.x * sx_;
    y = cy_ - v.y * sy_;
    return true;
  }
  // x and y are left unset here, so callers must look at the result before using them. The
  // orthographic branch ignores depth.
  if (v.z < nearClip_) return false;
  x = cx_ + v.x / v.z * sx_;
  y = cy_ - v.y / v.z * sy_;
  return true;
}

namespace {

bool OutsideUnit(const ScreenVertex& p) {
  // The margin keeps coordinates that rounding pushed just past 0 or 1 from taking the costlier
  // wrapped path.
  constexpr float e = 1e-4f;
  return p.u < -e || p.u > 1 + e || p.v < -e || p.v > 1 + e;
}

}  // namespace

void DrawMesh(Painter& painter, const CameraView& view, const MeshDraw& d) {
  const Mesh& mesh = *d.mesh;
  const auto& verts = mesh.vertices();
  const auto& colors = mesh.colors();
  const auto& uvs = mesh.uvs();
  const auto& tris = mesh.triangles();
  const size_t n = verts.size();
  const Material* m = d.material;
  // A grid above 1 marks an effect whose alpha varies over the surface and so has to be worked out
  // at each vertex.
  const bool shaped = m && EffectGrid(m->effect()) > 1;
  const Vec2 offset = m ? m->GetTextureOffset("_MainTex") : Vec2{0, 0};
  const Vec2 scale = m ? m->GetTextureScale("_MainTex") : Vec2{1, 1};
  const Affine toView = view.worldToView * d.toWorld;
  const Projector projector(view, painter.screen());

  // These buffers keep their capacity from one call to the next, which saves allocations. index
  // maps a mesh vertex to its place in the painter's batch, -1 until a triangle needs it.
  thread_local std::vector<ScreenVertex> screen;
  thread_local std::vector<char> inFront;
  thread_local std::vector<int> index;
  screen.resize(n);
  inFront.resize(n);
  index.assign(n, -1);
  for (size_t i = 0; i < n; ++i) {
    ScreenVertex& s = screen[i];
    inFront[i] = projector.ToScreen(toView.Point(verts[i]), s.x, s.y);
    s.color = (i < colors.size() ? colors[i] : Color{}) * d.tint;
    Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
    // The effect gets the uv before texture scale and offset, so scrolling the picture does not
    // move the effect's shape.
    if (shaped) s.color.a *= EffectAlpha(*m, d.toWorld.Point(verts[i]), uv, d.aspect);
    // Meshes count v up from the bottom of the picture; SDL counts down from its top.
    s.u = uv.x * scale.x + offset.x;
    s.v = 1 - (uv.y * scale.y + offset.y);
  }

  painter.Use(d.texture, m ? BlendOf(m->effect()) : Blend::Alpha);
  auto vertex = [&](int i) {
    // Corners shared by several triangles are added once, and vertices used only by skipped
    // triangles are not added here at all.
    if (index[i] < 0) index[i] = painter.Add(screen[i]);
    return index[i];
  };
  // Half a step of an 8-bit channel: any alpha below it rounds to 0 in the painter.
  constexpr float kInvisible = 0.5f / 255;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    int a = tris[t], b = tris[t + 1], c = tris[t + 2];
    // Vertices may have been replaced by fewer since the triangles were set.
    if (std::max({a, b, c}) >= static_cast<int>(n) || std::min({a, b, c}) < 0) continue;
    // A triangle that crosses the near plane is dropped whole, not cut.
    if (!inFront[a] || !inFront[b] || !inFront[c]) continue;
    if (screen[a].color.a < kInvisible && screen[b].color.a < kInvisible && screen[c].color.a < kInvisible) continue;
    if (d.texture && (OutsideUnit(screen[a]) || OutsideUnit(screen[b]) || OutsideUnit(screen[c])))
      painter.WrappedTriangle(screen[a], screen[b], screen[c]);
    else
      painter.Triangle(vertex(a), vertex(b), vertex(c));
  }
}

void DrawViewportPass(Painter& painter, const CameraView& view, const Material& m) {
  if (m.effect() == Effect::Vignette && m.color().a >= 1 && painter.shadesSeparably()) {
    // Exact per pixel and a single pass, far cheaper than blending a grid of triangles.
    const Rect& px = view.pixels;
    std::vector<float> columns(static_cast<size_t>(std::lround(px.width))), rows(static_cast<size_t>(std::lround(px.height)));
    const float power = m.GetFloat("_VignettePower");
    // Samples lie at pixel centres: four columns are taken at 0.125, 0.375, 0.625 and 0.875.
    for (size_t i = 0; i < columns.size(); ++i) columns[i] = VignetteKeep((i + 0.5f) / columns.size(), power);
    for (size_t j = 0; j < rows.size(); ++j) rows[j] = VignetteKeep((j + 0.5f) / rows.size(), power);
    painter.ShadeSeparable(px, columns, rows, m.color());
    return;
  }
  const int grid = EffectGrid(m.effect());
  const Color color = m.color();
  // World points for effects that follow the world: where the view meets the play plane.
  const float depth = std::max(view.nearClip, -view.position.z);
  const Rect& px = view.pixels;
  const float top = painter.screen().y - px.yMax();
  painter.Use(nullptr, BlendOf(m.effect()));
  constexpr float kInvisible = 0.5f / 255;
  // Only two rows of grid points are needed at a time: each cell joins the current row to the
  // previous one. grid cells take grid + 1 points.
  std::vector<int> row(grid + 1), previous(grid + 1);
  std::vector<float> alpha(grid + 1), previousAlpha(grid + 1);
  for (int j = 0; j <= grid; ++j) {
    float v = static_cast<float>(j) / grid;
    for (int i = 0; i <= grid; ++i) {
      float u = static_cast<float>(i) / grid;
      Color c = color;
      c.a *= EffectAlpha(m, view.ViewportToWorld({u, v, depth}), {u, v}, view.aspect);
      alpha[i] = c.a;
      row[i] = painter.Add({px.x + u * px.width, top + (1 - v) * px.height, c, 0, 0});
    }
    if (j > 0)
      for (int i = 0; i < grid; ++i) {
        // A cell is skipped only when all four corners are invisible; one visible corner still
        // fades across it.
        if (std::max({alpha[i], alpha[i + 1], previousAlpha[i], previousAlpha[i + 1]}) < kInvisible) continue;
        painter.Triangle(previous[i], previous[i + 1], row[i + 1]);
        painter.Triangle(previous[i], row[i + 1], row[i]);
      }
    std::swap(row, previous);
    std::swap(alpha, previousAlpha);
  }
}

}  // namespace glow
