/*
 * Makes a button's settings available by name and turns a click into a message to its target.
 */
#include "engine/ui/ui_button.h"

#include <spdlog/spdlog.h>

#include "engine/scene/message.h"
#include "engine/scene/scene_object.h"

namespace glow {

void UIButton::Describe(ClassBuilder<UIButton>& c) {
  c.Field("target", &UIButton::target);
  c.Field("operation", &UIButton::operation).NamesOperationOf("target");
  c.Field("argument", &UIButton::argument);
  c.Field("interactable", &UIButton::interactable);
  c.Field("backKey", &UIButton::backKey);
  c.Field("normalColor", &UIButton::normalColor);
  c.Field("pressedColor", &UIButton::pressedColor);
  c.Field("disabledColor", &UIButton::disabledColor);
  c.Field("pressedSprite", &UIButton::pressedSprite);
  c.Field("disabledSprite", &UIButton::disabledSprite);
  c.Op("Click", &UIButton::Click);
}
GLOW_COMPONENT(UIButton)

void UIButton::Click() {
  // Checked at every click because the target can go away while the button stays. With both
  // missing, the log mentions only the operation.
  if (operation.empty() || !target) {
    spdlog::error("button '{}' pressed, but it names no {}", object()->path(),
                  operation.empty() ? "operation" : "target object (or it is gone)");
    return;
  }
  if (argument.empty()) SendMessage(target.get(), operation);
  else SendMessage(target.get(), operation, Payload(argument));
}

}  // namespace glow
