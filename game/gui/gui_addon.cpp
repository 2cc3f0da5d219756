/*
 * Turns addon reports into an icon, an amount and an end-of-animation event. Start subscribes to
 * the set-addon event and OnDestroy gives it up; in between, GuiEventSetAddon filters each text
 * and stores it in type, and SwitchType reads type to pick the icon and amount from kAddonKinds.
 * Storing has to come before switching, as SwitchType takes no argument. AnimationDone works apart
 * from this and only sends an event on.
 */
#include "game/gui/gui_addon.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

#include "game/core/boolean.h"
#include "game/core/event_handler.h"
#include "game/gui/gui.h"
#include "game/gui/show.h"

namespace {

// The icon and the amounts shown for the stored values 0, 1 and 2 of each kind of addon.
struct AddonKind {
  std::string_view prefix;
  bool time;
  const char* amounts[3];
};
constexpr AddonKind kAddonKinds[] = {{"time", true, {"10", "20", "30"}}, {"light", false, {"2", "20", "30"}}};

}  // namespace

void GuiAddon::Describe(glow::ClassBuilder<GuiAddon>& c) {
  c.Field("typeToActivate", &GuiAddon::typeToActivate);
  c.Field("type", &GuiAddon::type);
  c.Field("animator", &GuiAddon::animator);
  c.Field("uiTime", &GuiAddon::uiTime);
  c.Field("uiLight", &GuiAddon::uiLight);
  c.Field("uiNoText", &GuiAddon::uiNoText);
  c.Field("uiValueText", &GuiAddon::uiValueText);
  c.Op("GuiEventSetAddon", &GuiAddon::GuiEventSetAddon);
  c.Op("SwitchType", &GuiAddon::SwitchType);
  c.Op("AnimationDone", &GuiAddon::AnimationDone);
}
GLOW_COMPONENT(GuiAddon)

void GuiAddon::Start() {
  if (animator && animator->object() != object())
    spdlog::error("{}: the addon badge's animator is on {}, whose clip events never reach the badge",
                  object()->name(), animator->object()->name());
  EventHandler::AddEventListener(Gui::EVENT_SET_ADDON, this);
}

void GuiAddon::OnDestroy() { EventHandler::RemoveEventListener(Gui::EVENT_SET_ADDON, this); }

void GuiAddon::GuiEventSetAddon(const std::string& addon) {
  if (!addon.starts_with(typeToActivate)) return;
  type = addon;
  SwitchType();
}

void GuiAddon::SwitchType() {
  const auto* kind = std::find_if(std::begin(kAddonKinds), std::end(kAddonKinds),
                                  [this](const AddonKind& k) { return type.starts_with(k.prefix); });
  // An unknown kind leaves icons and text as they were, though type already holds the new report.
  if (kind == std::end(kAddonKinds)) return;
  Show(uiTime, kind->time);
  Show(uiLight, !kind->time);
  Show(uiNoText, false);
  if (uiValueText) {
    // Another stored value has no amount of its own: the text stays as it was.
    const char last = type.back();
    // The prefix match above rules out an empty type, so back() has a character to read. "light0"
    // takes index 0 of the light row and shows "2"; "time2" shows "30".
    if (last >= '0' && last <= '2') uiValueText->text = kind->amounts[last - '0'];
    Show(uiValueText->object(), true);
  }
}

void GuiAddon::AnimationDone() { EventHandler::DispatchEvent(EVENT_ADDON_ANIMATED, std::make_shared<Boolean>(true)); }
