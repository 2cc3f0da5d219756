#pragma once
// The UI as a part of the frame. At the start of a frame it looks at the pointer before the
// world does: a press on a button, or on an image that takes presses, claims the pointer
// until it is released, so the world sees nothing of it; releasing over the same button
// clicks it. Hidden (inactive or disabled) elements take nothing. The back key goes to a
// shown back-key button first (a pop-up's way out), and then to nobody else. After the
// cameras have drawn, it draws every canvas over them.
#include "engine/render/painter.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_layout.h"

namespace glow {

// What a press at this point lands on: the topmost element that takes presses (null: none).
const UINode* PressTarget(const std::vector<UINode>& nodes, Vec2 point);

class UISystem : public EngineSystem {
 public:
  // Without a painter the UI still takes presses but draws nothing.
  explicit UISystem(Painter* painter);

  void FrameBegin(Scene& scene) override;
  void Draw(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;

 private:
  void PressBackButton(Scene& scene, Input& input);

  Painter* painter_;
  bool captured_ = false;   // a press began on the UI and has not been released
  Ref<UIButton> pressed_;   // the button it began on, if any
};

}  // namespace glow
