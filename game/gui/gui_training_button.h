#pragma once
// The button that leads to the training world. It shows only once the level it depends on was
// finished with every follower rescued, or always when it depends on none; a button that
// names no training world stays hidden, since its press would lead nowhere.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "engine/scene/ref.h"

class GuiTrainingButton : public glow::Behaviour {
 public:
  static inline const std::string EVENT_GO_TO_TUTORIAL = "GuiWorldChooserEventGoToTutorial";

  std::string sceneName;       // the training world
  std::string levelSceneName;  // the level whose record decides; empty: always shown
  glow::Ref<glow::SceneObject> button;

  static void Describe(glow::ClassBuilder<GuiTrainingButton>& c);

  void Start() override;

  bool ShowTutorialButton() const;
  void ButtonClicked();
};
