#pragma once
// A button: pressed and released over it, it calls the operation `operation` on the object
// `target` through the engine's by-name messages, with `argument` as a string payload when
// one is given. Its UIImage (on the same object) shows it normal, pressed or disabled by
// colour, or by sprite where those are set.
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/component.h"

namespace glow {

class UIButton : public Component {
 public:
  Ref<SceneObject> target;
  std::string operation;
  std::string argument;  // empty: the operation gets no payload
  bool interactable = true;
  // The back key presses it while it can be pressed, and does nothing else: a pop-up's way
  // out. Of several such buttons, the one drawn on top.
  bool backKey = false;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.75f, 0.75f, 0.8f, 1};
  Color disabledColor{0.55f, 0.55f, 0.6f, 0.55f};
  SpriteRef pressedSprite;   // optional
  SpriteRef disabledSprite;  // optional

  static void Describe(ClassBuilder<UIButton>& c);

  // Sends the operation, as a press does. A button without a target or operation logs why.
  void Click();

  // Held down on it now (set by the UI each frame).
  bool pressed() const { return pressed_; }
  void SetPressed(bool on) { pressed_ = on; }
  // Takes the pointer: live and interactable.
  bool acceptsPresses() const { return isActiveAndEnabled() && interactable; }
  Color tint() const { return !interactable ? disabledColor : pressed_ ? pressedColor : normalColor; }
  // The sprite to show instead of the image's own, if any.
  SpriteRef stateSprite() const { return !interactable ? disabledSprite : pressed_ ? pressedSprite : nullptr; }

 private:
  bool pressed_ = false;
};

}  // namespace glow
