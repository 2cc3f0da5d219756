#include "game/gui/gui_world_chooser.h"

#include "engine/scene/scene_loader.h"
#include "game/core/event_handler.h"
#include "game/gui/gui.h"
#include "game/gui/show.h"

void GuiWorldChooser::Describe(glow::ClassBuilder<GuiWorldChooser>& c) {
  c.Field("sceneName", &GuiWorldChooser::sceneName).NamesSceneNotBuiltYet("overworld");
  c.Field("buttonName", &GuiWorldChooser::buttonName);
  c.Field("panel", &GuiWorldChooser::panel);
  c.Field("panel2", &GuiWorldChooser::panel2);
  c.Field("uiText", &GuiWorldChooser::uiText);
  c.Op("GuiEventSetWorldButton", &GuiWorldChooser::GuiEventSetWorldButton);
  c.Op("ButtonClicked", &GuiWorldChooser::ButtonClicked);
}
GLOW_COMPONENT(GuiWorldChooser)

void GuiWorldChooser::Start() {
  if (uiText) uiText->text = buttonName;
  Show(panel, false);
  Show(panel2, false);
  EventHandler::AddEventListener(Gui::EVENT_SET_WORLD_BUTTON, this);
}

void GuiWorldChooser::OnDestroy() { EventHandler::RemoveEventListener(Gui::EVENT_SET_WORLD_BUTTON, this); }

// A record without a name (only foreign save files have those) reports an empty name; a
// button without a world must not answer it, or its press would fade to black and stay there.
// Nor may a button whose world is not built yet, though a save names it.
void GuiWorldChooser::GuiEventSetWorldButton(const std::string& world) {
  if (world.empty() || world != sceneName || !glow::SceneExists(sceneName)) return;
  Show(panel, true);
  Show(panel2, true);
}

void GuiWorldChooser::ButtonClicked() {
  if (!sceneName.empty()) EventHandler::DispatchEvent(EVENT_GO_TO_WORLD, sceneName);
}
