/*
 * Routes presses and the back key to the UI, and draws its elements. FrameBegin lays out the
 * scene, finds what a new press hit and remembers it in `captured_` and `pressed_` until the
 * release, claiming the pointer on each of those frames. Draw lays the scene out again, so changes
 * made during the frame show.
 */
#include "engine/ui/ui_system.h"

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_drawing.h"
#include "engine/ui/ui_layout.h"

namespace glow {

// Nodes come in drawing order, so the search runs backwards to meet the topmost first. The result
// points into `nodes` and is valid only while that vector is.
const UINode* PressTarget(const std::vector<UINode>& nodes, Vec2 point) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const SceneObject& o = *it->object;
    const UIButton* button = o.GetComponent<UIButton>();
    const UIImage* image = o.GetComponent<UIImage>();
    bool takes = (button && button->acceptsPresses()) || (image && image->isActiveAndEnabled() && image->raycastTarget);
    if (takes && it->Contains(point)) return &*it;
  }
  return nullptr;
}

UISystem::UISystem(Painter* painter) : painter_(painter) {}

// Dropping the capture keeps a press held across a scene change from clicking or claiming anything
// in the next scene.
void UISystem::SceneUnloading(Scene&) {
  captured_ = false;
  pressed_ = nullptr;
}

void UISystem::FrameBegin(Scene& scene) {
  Input& input = GetInput();
  // Cleared up front because the code below may return early or move on to another button; it is
  // set again if the press still holds.
  if (pressed_) pressed_->SetPressed(false);
  if (input.backPressed()) PressBackButton(scene, input);
  if (!input.rawPointerDown() && !captured_) return;
  const std::vector<UINode> nodes = LayoutUI(scene, ScreenSize());
  const Vec2 at = input.pointerPosition();
  if (input.rawPointerDown()) {
    const UINode* hit = PressTarget(nodes, at);
    captured_ = hit != nullptr;
    pressed_ = hit ? hit->object->GetComponent<UIButton>() : nullptr;
    // An image that takes presses can catch one on a disabled button: the pointer is still
    // claimed, but nothing will be clicked.
    if (pressed_ && !pressed_->acceptsPresses()) pressed_ = nullptr;
  }
  if (!captured_) return;
  input.ClaimPointer();
  // The button looks pressed while the pointer stays on it.
  bool over = false;
  if (UIButton* b = pressed_.get()) {
    // A button that has left the layout, for example by being hidden, matches no node, so `over`
    // stays false and the release does not click.
    for (const UINode& n : nodes)
      if (n.object == b->object()) over = n.Contains(at);
    b->SetPressed(over && b->acceptsPresses() && input.rawPointerHeld());
  }
  // Runs in the same call as the press above, so a tap that starts and ends within one frame still
  // clicks.
  if (input.rawPointerUp()) {
    captured_ = false;
    // The press is fully closed before Click sends its message, and nothing here is touched
    // afterwards.
    Ref<UIButton> released = pressed_;
    pressed_ = nullptr;
    if (UIButton* b = released.get(); b && over && b->acceptsPresses()) {
      b->SetPressed(false);
      b->Click();
    }
  }
}

void UISystem::PressBackButton(Scene& scene, Input& input) {
  const std::vector<UINode> nodes = LayoutUI(scene, ScreenSize());
  // Topmost first, and only one button is clicked per back press.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    UIButton* button = it->object->GetComponent<UIButton>();
    if (!button || !button->backKey || !button->acceptsPresses()) continue;
    input.ClaimBack();
    button->Click();
    return;
  }
}

void UISystem::Draw(Scene& scene) {
  if (!painter_) return;
  for (const UINode& node : LayoutUI(scene, ScreenSize())) {
    const SceneObject& o = *node.object;
    if (auto* image = o.GetComponent<UIImage>(); image && image->isActiveAndEnabled()) {
      const UIButton* button = o.GetComponent<UIButton>();
      // A state without its own sprite falls back to the image's, and a disabled button component
      // affects neither sprite nor tint.
      SpriteRef shown = button && button->isActiveAndEnabled() && button->stateSprite() ? button->stateSprite() : image->sprite;
      Color tint = button && button->isActiveAndEnabled() ? button->tint() : Color{};
      DrawUIImage(*painter_, node, *image, tint, shown.get());
    }
    if (auto* label = o.GetComponent<UILabel>(); label && label->isActiveAndEnabled()) DrawUILabel(*painter_, node, *label);
  }
  painter_->Flush();
}

}  // namespace glow
