#pragma once
// The overworld's badge for a stored addon: the time or light icon with the amount it gives.
// The overworld reports each addon as its name followed by its stored value ("time1"); the
// badge answers to the texts that begin with its prefix and shows the last one it took.
//
// It sits on the GUI's own object, beside the animator: the animator's clip events reach only
// that object, and the addon panel itself is hidden when the reports arrive.
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_label.h"

class GuiAddon : public glow::Behaviour {
 public:
  static inline const std::string EVENT_ADDON_ANIMATED = "GuiAddonAddonAnimated";

  std::string typeToActivate;  // empty: every addon
  std::string type;            // the last addon text taken
  glow::Ref<glow::Animator> animator;  // whose addon-in clip calls AnimationDone
  glow::Ref<glow::SceneObject> uiTime, uiLight, uiNoText;
  glow::Ref<glow::UILabel> uiValueText;

  static void Describe(glow::ClassBuilder<GuiAddon>& c);

  void Start() override;
  void OnDestroy() override;

  void GuiEventSetAddon(const std::string& addon);
  void SwitchType();
  void AnimationDone();
};
