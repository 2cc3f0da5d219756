#pragma once
// One button of the GUI's world chooser. It stays hidden until the overworld reports that its
// world has a saved record; a press asks the overworld to switch to that world.
//
// It must sit on an object that stays active (not inside the chooser panel the GUI animates
// in and out), so that it hears the reports the overworld sends on its first frame.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_label.h"

class GuiWorldChooser : public glow::Behaviour {
 public:
  static inline const std::string EVENT_GO_TO_WORLD = "GuiWorldChooserEventGoToWorld";

  std::string sceneName;   // the overworld this button leads to
  std::string buttonName;  // its caption
  glow::Ref<glow::SceneObject> panel, panel2;  // shown together
  glow::Ref<glow::UILabel> uiText;

  static void Describe(glow::ClassBuilder<GuiWorldChooser>& c);

  void Start() override;
  void OnDestroy() override;

  void GuiEventSetWorldButton(const std::string& world);
  void ButtonClicked();
};
