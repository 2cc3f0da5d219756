#pragma once
// UI objects on a canvas, over the headless screen of the drawing tests (320 x 180, so a
// canvas made for 1280 x 720 is drawn at a quarter of its size).
#include "../render/render_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"

namespace glow::test {

class UITest : public RenderTest {
 protected:
  UITest() { canvas = world->Make("Canvas")->AddComponent<Canvas>(); }

  // An element anchored at `anchor` of its parent, `size` canvas units big.
  SceneObject* Element(const std::string& name, Vec2 anchor, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = world->Make(name, parent ? parent : canvas->object());
    auto* r = o->AddComponent<UIRect>();
    r->Anchor(anchor);
    r->size = size;
    return o;
  }

  Canvas* canvas = nullptr;
};

}  // namespace glow::test
