/*
 * Renders a loaded level into one PNG with its objects marked, wired and labelled. Marks are
 * gathered first, and the picture's size follows from them and the physics volumes; the scene is
 * then drawn, a track is played if there is one, and wires, routes, marks and key are laid on top.
 * One OverviewFrame turns world positions into pixels for these steps. Names and positions are
 * copied out of the scene beforehand, because playing the track can replace it. The same marks and
 * routes feed the report at the end.
 */
#include "engine/tools/level_overview.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/input/scripted_input.h"
#include "engine/physics/volume.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_layout.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/report.h"
#include "engine/scene/scene_object.h"
#include "engine/tools/level_legend.h"
#include "engine/tools/overview_sketch.h"

namespace glow {
namespace {

constexpr float kOverviewStep = 1.0f / 60.0f;
constexpr float kMarginUnits = 2;
constexpr double kSecondsAfterTrack = 3;   // what the last press set moving comes to rest
// 36000 frames of 1/60 s make ten minutes; reached only if the track does not finish.
constexpr int64_t kLongestRoute = 60 * 60 * 10;  // frames: no track plays longer than this
// At 40 pixels per unit this is a point every 4 pixels or more.
constexpr float kRoutePointSpacing = 0.1f;  // world units between kept route points
constexpr int kFontSize = 15;
const Color kLabelBack{0.02f, 0.02f, 0.05f, 0.78f};
const Color kLabelText{1, 1, 1, 1};
const Color kRouteColor{1.0f, 0.86f, 0.32f, 0.95f};
const Color kReceiverColor{0.85f, 0.85f, 0.9f, 1};

struct OverviewWire {
  std::string name;
  Vec2 world;
};

// Keeps copies of names and positions, and a pointer into the legend table rather than the scene,
// so a mark can still be drawn after the scene has been replaced.
struct OverviewMark {
  std::string name;
  const LegendEntry* entry = nullptr;  // null: only a receiver of another mark
  Vec2 world;
  std::vector<OverviewWire> receivers;
};

struct OverviewRoute {
  std::string name;
  // Looked up anew each frame, as the object may be destroyed while the track plays.
  Ref<SceneObject> object;
  std::vector<Vec2> points;
};

// World units to the picture's pixels (top-left origin, y down).
struct OverviewFrame {
  int width = 0, height = 0;
  float scale = kPixelsPerUnit;
  Vec2 worldTopLeft;
  // With scale 40 and the top left at (-8, 4.5), the world origin lands on pixel (320, 180).
  // Subtracting y from the top edge is what turns the axis downwards.
  Vec2 ToPixels(Vec2 w) const { return {(w.x - worldTopLeft.x) * scale, (worldTopLeft.y - w.y) * scale}; }
};

Vec2 PlaneOf(const SceneObject& o) { return o.transform().position().xy(); }

// Works in two passes: the objects with a legend entry first, then the receivers that did not get
// a mark of their own. The order matters later, since labels are placed in list order and earlier
// ones get the better spots.
std::vector<OverviewMark> CollectMarks(Scene& scene) {
  std::vector<OverviewMark> marks;
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    LegendMatch m = FindLegend(*o);
    if (!m) continue;
    OverviewMark mark{LegendName(*o, *m.entry), m.entry, PlaneOf(*o), {}};
    if (m.entry->receivers)
      for (SceneObject* r : m.entry->receivers(*m.component))
        if (r) mark.receivers.push_back({r->name(), PlaneOf(*r)});
    marks.push_back(std::move(mark));
  }
  // Receivers the legend does not know of still get a name, so the wiring reads.
  std::vector<OverviewMark> receivers;
  // Gathered in a separate list because appending to marks here would invalidate the loops running
  // over it.
  for (const OverviewMark& m : marks)
    for (const OverviewWire& w : m.receivers) {
      // A wire keeps no pointer to its object, so the same name within 0.001 units counts as the
      // same one. A receiver driven by two switches thus gets a single extra mark.
      auto known = [&](const OverviewMark& other) { return other.name == w.name && Distance(other.world, w.world) < 1e-3f; };
      if (std::none_of(marks.begin(), marks.end(), known) && std::none_of(receivers.begin(), receivers.end(), known))
        receivers.push_back({w.name, nullptr, w.world, {}});
    }
  marks.insert(marks.end(), receivers.begin(), receivers.end());
  return marks;
}

// The level's extent: its physics volumes and its marked objects.
Bounds2D LevelArea(Scene& scene, const std::vector<OverviewMark>& marks) {
  bool any = false;
  Bounds2D area;
  auto grow = [&](Vec2 lo, Vec2 hi) {
    // The first box replaces the default area; otherwise the default would be counted as part of
    // the level.
    if (!any) area = {lo, hi};
    area.min = {std::min(area.min.x, lo.x), std::min(area.min.y, lo.y)};
    area.max = {std::max(area.max.x, hi.x), std::max(area.max.y, hi.y)};
    any = true;
  };
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (Volume* v : o->GetComponents<Volume>()) {
      if (!v->enabled()) continue;
      Bounds2D b = v->bounds();
      grow(b.min, b.max);
    }
  }
  // A mark counts as a point, so an object without a volume still widens the area.
  for (const OverviewMark& m : marks) grow(m.world, m.world);
  // An empty level gets a 16 by 9 unit area around the origin, which makes a 640x360 picture.
  if (!any) return {{-8, -4.5f}, {8, 4.5f}};
  const Vec2 margin{kMarginUnits, kMarginUnits};
  return {area.min - margin, area.max + margin};
}

OverviewFrame FrameFor(const Bounds2D& area) {
  OverviewFrame f;
  const Vec2 size = area.size();
  // The scale only ever shrinks: an area of 200 by 50 units gets 4096 / 200 = 20.48 pixels per
  // unit and a 4096x1024 picture, while one of 100 units or less stays at 40.
  f.scale = std::min(kPixelsPerUnit, static_cast<float>(kMaxSide) / std::max(size.x, size.y));
  // Rounding may not carry the longer side past the limit.
  auto pixels = [&](float units) { return std::clamp(static_cast<int>(std::ceil(units * f.scale - 1e-3f)), 1, kMaxSide); };
  f.width = pixels(size.x);
  f.height = pixels(size.y);
  f.worldTopLeft = {area.min.x, area.max.y};
  return f;
}

// The main camera's view moved and widened to show the whole frame, seen straight on.
CameraView OverviewView(const Camera& main, const OverviewFrame& f) {
  const Vec2 size{static_cast<float>(f.width), static_cast<float>(f.height)};
  CameraView view(main, size);
  // Measured from the picture's whole pixels rather than the area, so that the scene and the marks
  // drawn over it line up even where the size was rounded up.
  const Vec2 centre = f.worldTopLeft + Vec2{size.x / f.scale * 0.5f, -size.y / f.scale * 0.5f};
  view.position = {centre.x, centre.y, main.transform().position().z};
  view.rotation = Quat{};
  // Derived from the position and rotation set just above, so it has to follow them.
  view.worldToView = Affine::InverseRigid(view.position, view.rotation);
  view.orthographic = true;
  // Half the picture in world units: 360 pixels at scale 40 give 4.5.
  view.halfHeight = size.y / f.scale * 0.5f;
  view.pixels = {0, 0, size.x, size.y};
  view.aspect = size.x / size.y;
  return view;
}

// Places labels one by one where they cover the fewest of what is already drawn.
class LabelPlacer {
 public:
  explicit LabelPlacer(const OverviewFrame& f) : frame_(f) {}
  void Block(const Rect& r) { taken_.push_back(r); }
  // Tries right, left, above and below the anchor, then the four corners, with `gap` pixels
  // between. The cost is the area covered plus the area off the picture; the first free spot wins
  // at once, and on a tie the earlier candidate stays.
  Rect Place(Vec2 anchor, Vec2 size, float gap) {
    const Vec2 candidates[] = {
        {gap, -size.y * 0.5f},          {-gap - size.x, -size.y * 0.5f}, {-size.x * 0.5f, -gap - size.y},
        {-size.x * 0.5f, gap},          {gap, -gap - size.y},            {gap, gap},
        {-gap - size.x, -gap - size.y}, {-gap - size.x, gap}};
    Rect best;
    // Negative means that no candidate has been taken yet.
    float bestCost = -1;
    for (Vec2 c : candidates) {
      Rect r{anchor.x + c.x, anchor.y + c.y, size.x, size.y};
      float cost = 0;
      for (const Rect& t : taken_) cost += Overlap(r, t);
      // Off the picture costs as much as hiding under another label.
      Rect inside{0, 0, static_cast<float>(frame_.width), static_cast<float>(frame_.height)};
      cost += size.x * size.y - Overlap(r, inside);
      if (bestCost < 0 || cost < bestCost) best = r, bestCost = cost;
      if (cost == 0) break;
    }
    // Blocks the spot for the labels that follow, even when it overlaps something itself.
    taken_.push_back(best);
    return best;
  }

 private:
  // Rectangles that merely touch have no overlap.
  static float Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
  }
  // Kept by reference: the frame must outlive the placer.
  const OverviewFrame& frame_;
  std::vector<Rect> taken_;
};

constexpr float kMarkRadius = 11;

Color KindColor(const OverviewMark& m) { return m.entry ? m.entry->color : kReceiverColor; }

void DrawWires(Sketch& s, const OverviewFrame& f, const std::vector<OverviewMark>& marks) {
  for (const OverviewMark& m : marks)
    for (const OverviewWire& w : m.receivers) {
      Vec2 a = f.ToPixels(m.world), b = f.ToPixels(w.world);
      Vec2 d = b - a;
      float length = d.Length();
      // Marks this close touch or overlap, so there is no room for a line. This also keeps a zero
      // length out of the division below.
      if (length < 2 * kMarkRadius) continue;
      Vec2 u = d / length;
      Color c = KindColor(m);
      c.a = 0.9f;
      s.Arrow(a + u * kMarkRadius, b - u * (kMarkRadius + 2), 2.5f, 13, c);
    }
}

void DrawRoute(Sketch& s, const OverviewFrame& f, const OverviewRoute& route) {
  // An object that never got far enough from its start has only its first point and no route to
  // draw.
  if (route.points.size() < 2) return;
  Vec2 prev = f.ToPixels(route.points.front());
  float sinceChevron = 0;
  for (size_t i = 1; i < route.points.size(); ++i) {
    Vec2 p = f.ToPixels(route.points[i]);
    s.Line(prev, p, 3, kRouteColor);
    // Counted in pixels of the picture, so the heads are spaced alike whatever the scale.
    sinceChevron += Distance(prev, p);
    // Heads along the way say which way it went.
    if (sinceChevron > 140 && Distance(prev, p) > 0.5f) {
      s.Arrow(prev, p + (p - prev) / Distance(prev, p) * 6, 3, 12, kRouteColor);
      sinceChevron = 0;
    }
    prev = p;
  }
  // A filled dot is the start and an open ring the end; `prev` holds the last point by now.
  s.Dot(f.ToPixels(route.points.front()), 6, kRouteColor);
  s.Ring(prev, 8, 3, kRouteColor);
}

void DrawKey(Sketch& s, Font& font, const std::string& title, const std::vector<OverviewMark>& marks, bool routes) {
  std::vector<std::pair<std::string, Color>> kinds;
  for (const OverviewMark& m : marks) {
    std::string kind = m.entry ? m.entry->kind : "receiver";
    // One row per kind, in order of first appearance and in the colour of the first mark that has
    // it.
    if (std::none_of(kinds.begin(), kinds.end(), [&](auto& k) { return k.first == kind; })) kinds.push_back({kind, KindColor(m)});
  }
  if (routes) kinds.push_back({"route", kRouteColor});
  const float line = font.lineHeight() + 4;
  float width = MeasureText(font, title).x;
  for (auto& k : kinds) width = std::max(width, 22 + MeasureText(font, k.first).x);
  // One line for the title and one for each kind.
  s.Box({8, 8, width + 16, line * (kinds.size() + 1) + 10}, kLabelBack);
  s.Text(font, title, {16, 13}, kLabelText);
  float y = 13 + line;
  for (auto& [kind, color] : kinds) {
    s.Dot({22, y + font.lineHeight() * 0.5f}, 7, color);
    s.Text(font, kind, {36, y}, kLabelText);
    y += line;
  }
}

void DrawMarks(Sketch& s, Font& font, const OverviewFrame& f, const std::vector<OverviewMark>& marks) {
  LabelPlacer placer(f);
  // The circles are blocked before the first label is placed, so a label also avoids marks later
  // in the list, including those without labels.
  for (const OverviewMark& m : marks) {
    Vec2 p = f.ToPixels(m.world);
    placer.Block({p.x - kMarkRadius, p.y - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius});
  }
  for (const OverviewMark& m : marks) {
    Vec2 p = f.ToPixels(m.world);
    s.Ring(p, kMarkRadius, 3, KindColor(m));
    s.Dot(p, 4, KindColor(m));
  }
  for (const OverviewMark& m : marks) {
    if (m.entry && !m.entry->labelled) continue;
    const Vec2 text = MeasureText(font, m.name);
    // The extra 14 pixels are 9 on the left, for the colour bar and a space, and 5 on the right;
    // the extra 6 are split above and below.
    const Rect r = placer.Place(f.ToPixels(m.world), {text.x + 14, text.y + 6}, kMarkRadius + 4);
    s.Box(r, kLabelBack);
    s.Box({r.x, r.y, 4, r.height}, KindColor(m));
    s.Text(font, m.name, {r.x + 9, r.y + 3}, kLabelText);
  }
}

void ReportOverview(const std::string& picture, const OverviewFrame& f, const std::vector<OverviewMark>& marks,
                    const std::vector<OverviewRoute>& routes) {
  ReportNote("overview", fmt::format("{} {}x{}", picture, f.width, f.height));
  for (const OverviewMark& m : marks) {
    if (!m.entry || m.entry->labelled) ReportNote("overview label", (m.entry ? m.entry->kind : "receiver") + ": " + m.name);
    // Wires too short to be drawn are reported as well.
    for (const OverviewWire& w : m.receivers) ReportNote("overview wire", m.name + " -> " + w.name);
  }
  for (const OverviewRoute& r : routes) ReportNote("overview route", fmt::format("{}: {} points", r.name, r.points.size()));
}

// Plays the track on, keeping where each traced object goes, until the track is over (and
// what it set moving has come to rest) or the level gives way to another scene.
void TraceRoutes(Engine& engine, const OverviewOptions& o, std::vector<OverviewRoute>& routes) {
  // Only compared, never dereferenced, since the scene may be gone after a frame.
  Scene* level = engine.scene();
  const int64_t limit = o.maxFrames > 0 ? o.maxFrames : kLongestRoute;
  double endedAt = -1;
  for (int64_t f = 0; f < limit && !engine.quitRequested(); ++f) {
    engine.RunFrame(kOverviewStep);
    if (engine.scene() != level) break;
    for (OverviewRoute& r : routes) {
      SceneObject* obj = r.object.get();
      if (!obj) continue;
      Vec2 p = PlaneOf(*obj);
      // Standing still adds no points, so the route's end may lie just under 0.1 units from where
      // the object stopped.
      if (r.points.empty() || Distance(r.points.back(), p) >= kRoutePointSpacing) r.points.push_back(p);
    }
    // With a set number of frames the end of the track does not matter: exactly that many are run
    // unless the game quits or the scene changes.
    if (o.maxFrames > 0) continue;
    if (o.track->finished() && endedAt < 0) endedAt = engine.time().unscaledTime;
    if (endedAt >= 0 && engine.time().unscaledTime - endedAt >= kSecondsAfterTrack) break;
  }
}

}  // namespace

int WriteOverview(Engine& engine, const OverviewOptions& o) {
  if (RenderSystem* render = engine.system<RenderSystem>()) render->painter().SetPixelsWanted(false);
  // First frames put everything in its place.
  engine.RunFrame(kOverviewStep);
  Scene& scene = *engine.scene();
  Camera* main = Camera::main();
  if (!main) {
    fprintf(stderr, "glowtrail: the scene '%s' has no camera to draw its overview with\n", engine.sceneName().c_str());
    return 1;
  }
  // A copy, as the key is drawn after the track has played.
  const std::string title = scene.name();
  const std::vector<OverviewMark> marks = CollectMarks(scene);
  const OverviewFrame frame = FrameFor(LevelArea(scene, marks));
  std::vector<OverviewRoute> routes;
  // Each route begins at the object's place before the track. Without a track the routes are
  // cleared further down, so neither the key nor the report mentions them.
  for (const auto& obj : scene.objects())
    if (LegendMatch m = FindLegend(*obj); m && m.entry->traced && obj->activeInHierarchy() && !obj->destroyed())
      routes.push_back({LegendName(*obj, *m.entry), Ref<SceneObject>(obj.get()), {PlaneOf(*obj)}});

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    fprintf(stderr, "glowtrail: cannot make a %dx%d picture for the overview: %s\n", frame.width, frame.height, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return 1;
  }
  // Carries the result out of the block, so the renderer and surface are released whether or not
  // the file was written.
  bool saved = false;
  {
    // Scoped so that the painter is gone before the renderer it draws with is destroyed.
    Painter painter(renderer);
    const Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    painter.BeginFrame(size, false);
    painter.Fill({0, 0, size.x, size.y}, main->backgroundColor);
    RenderSystem::DrawView(painter, scene, OverviewView(*main, frame), *main);
    // The level's picture is taken before the track moves anything; the level scene may be
    // gone once it has played.
    if (o.track) TraceRoutes(engine, o, routes);
    else routes.clear();
    Sketch sketch(painter);
    Font& font = Font::Get(Font::kDefault, kFontSize);
    // Later steps cover earlier ones: labels lie over wires and routes, and the key over
    // everything.
    DrawWires(sketch, frame, marks);
    for (const OverviewRoute& r : routes) DrawRoute(sketch, frame, r);
    DrawMarks(sketch, font, frame, marks);
    DrawKey(sketch, font, title, marks, !routes.empty());
    painter.EndFrame();
    saved = IMG_SavePNG(surface, o.picture.c_str()) == 0;
    if (!saved) fprintf(stderr, "glowtrail: cannot write the overview %s: %s\n", o.picture.c_str(), SDL_GetError());
  }
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  if (!saved) return 1;
  ReportOverview(o.picture, frame, marks, routes);
  return 0;
}

ScratchDataFolder::ScratchDataFolder() {
  std::error_code ec;
  // The process id keeps overviews running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path(ec) / fmt::format("glowtrail-overview-{}", getpid());
  std::filesystem::remove_all(dir, ec);
  // Answers true only for a newly made folder, which is why a leftover one is removed first. On
  // failure the path stays empty.
  if (std::filesystem::create_directories(dir, ec)) path_ = dir.string();
}

ScratchDataFolder::~ScratchDataFolder() {
  std::error_code ec;
  // An empty path means no folder was made, so there is nothing to remove.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace glow
