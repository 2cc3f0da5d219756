/*
 * Computes the rectangle and screen transform of every active element under the scene's top-level
 * canvases. LayoutUI sorts the canvases and adds a node for each, then Walk goes down through the
 * children, with Place fitting each one into its parent's rectangle. Nothing is kept between
 * calls, and the order of the result serves both drawing and, read backwards, finding what a press
 * hits.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace glow {
namespace {

// The element's rectangle inside its parent's, and how its transform places it there.
void Place(const SceneObject& o, const Rect& parent, Rect& rect, Affine& toParent) {
  const UIRect* r = o.GetComponent<UIRect>();
  UIRect fill;
  fill.Stretch();
  if (!r) r = &fill;
  float ax0 = parent.x + r->anchorMin.x * parent.width, ax1 = parent.x + r->anchorMax.x * parent.width;
  float ay0 = parent.y + r->anchorMin.y * parent.height, ay1 = parent.y + r->anchorMax.y * parent.height;
  // In a parent 1280 wide, anchors 0 to 1 with size.x = -40 give a width of 1240; a size that
  // would go negative stops at 0.
  float w = std::max(0.0f, ax1 - ax0 + r->size.x), h = std::max(0.0f, ay1 - ay0 + r->size.y);
  // In that example a pivot of 0.5 lands at x = 640, so the rectangle runs from 20 to 1260.
  Vec2 pivot{ax0 + (ax1 - ax0) * r->pivot.x + r->position.x, ay0 + (ay1 - ay0) * r->pivot.y + r->position.y};
  rect = {pivot.x - r->pivot.x * w, pivot.y - r->pivot.y * h, w, h};
  const Transform& t = o.transform();
  Vec3 s = t.localScale();
  Affine spin = Affine::TRS(Vec3{pivot, 0} + Vec3{t.localPosition().xy(), 0}, Quat::FromAngle(t.localRotation().Angle()),
                            {s.x, s.y, 1});
  // The rightmost step applies first: the pivot moves to the origin, so the scale and turn that
  // follow happen about it.
  toParent = spin * Affine::TRS({-pivot.x, -pivot.y, 0}, {}, {1, 1, 1});
}

void Walk(SceneObject& o, Canvas& canvas, const Rect& parentRect, const Affine& parentToScreen,
          std::vector<UINode>& out) {
  // Returning here leaves out the whole subtree.
  if (!o.activeInHierarchy()) return;
  UINode node{&o, &canvas, {}, {}};
  Affine toParent;
  Place(o, parentRect, node.rect, toParent);
  node.toScreen = parentToScreen * toParent;
  out.push_back(node);
  const Rect rect = node.rect;
  const Affine toScreen = node.toScreen;
  for (Transform* child : o.transform().children()) Walk(*child->object(), canvas, rect, toScreen, out);
}

// A nested canvas is already reached by Walk as an ordinary element; starting from it as well
// would list its objects twice.
bool UnderAnotherCanvas(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

bool UINode::Contains(Vec2 screenPoint) const {
  // Back into the element's own space, where its rectangle is upright.
  Vec3 ax = toScreen.x, ay = toScreen.y;
  float det = ax.x * ay.y - ax.y * ay.x;
  // An element scaled to nothing along an axis has no inverse and contains no point.
  if (det == 0) return false;
  Vec2 d = screenPoint - toScreen.origin.xy();
  // Solves the 2 x 2 system by Cramer's rule: at scale 2 with the origin at zero, det is 4 and
  // screen point (100, 40) becomes (50, 20).
  Vec2 local{(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
  return rect.Contains(local);
}

// Uses the length of the x axis, not its x component, so a turned element still gives a proper
// scale.
float UINode::scale() const { return toScreen.x.xy().Length(); }

std::vector<UINode> LayoutUI(Scene& scene, Vec2 screen) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::all())
    if (c->object()->scene() == &scene && !UnderAnotherCanvas(*c->object())) canvases.push_back(c);
  // A stable sort keeps canvases of equal order in the order they were enabled.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UINode> out;
  for (Canvas* c : canvases) {
    float s = c->scaleFactor(screen);
    Vec2 size = c->size(screen);
    Affine toScreen = Affine::TRS({}, {}, {s, s, 1});
    SceneObject& root = *c->object();
    // The canvas object is the whole screen; its own transform does not move it.
    out.push_back({&root, c, {0, 0, size.x, size.y}, toScreen});
    for (Transform* child : root.transform().children())
      Walk(*child->object(), *c, {0, 0, size.x, size.y}, toScreen, out);
  }
  return out;
}

}  // namespace glow
